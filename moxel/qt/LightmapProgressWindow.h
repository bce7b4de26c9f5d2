#pragma once
// The Generating Lightmap window: a text and a progress bar, shown while the light map is
// computed. The computation runs on worker threads and reports here on the thread that
// started it; each report repaints the window without taking any input, so the person can
// neither click nor type into the editor until the run has ended.

#include "terrain/LightmapGenerator.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QProgressBar;

namespace moxel {

class LightmapProgressWindow : public QDialog, public LightmapProgress {
public:
    explicit LightmapProgressWindow(QWidget* parent = nullptr);

    void Open(const std::string& caption) override;
    void SetText(const std::string& text) override;
    void SetRange(std::int32_t minimum, std::int32_t maximum) override;
    void SetPosition(std::int32_t position) override;
    void Close() override;

    // Control 1077 and control 1076.
    QLabel* Text() const { return text; }
    QProgressBar* Bar() const { return bar; }
    // Every text shown since the window was made.
    const std::vector<std::string>& TextsShown() const { return textsShown; }

protected:
    // The run cannot be broken off: Escape and the window's close button do nothing.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void Repaint();

    QLabel* text = nullptr;
    QProgressBar* bar = nullptr;
    std::vector<std::string> textsShown;
};

} // namespace moxel
