/*
 * Shows the progress of a computation that holds the calling thread, so the event loop does not
 * get its turn by itself. Open, SetText and SetPosition therefore process events on their own
 * before they return.
 */
#include "qt/LightmapProgressWindow.h"

#include "qt/DialogControls.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace moxel {

LightmapProgressWindow::LightmapProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kLightmapProgressCaption);
    // No close button: the window goes when the run ends.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Keeps input from the program's other windows while this one is shown.
    setWindowModality(Qt::ApplicationModal);
    text = new QLabel(this);
    text->setObjectName("1077");
    text->setMinimumWidth(FontScaled(240, this));
    bar = new QProgressBar(this);
    bar->setObjectName("1076");
    bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar);
}

void LightmapProgressWindow::Open(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
    show();
    raise();
    Repaint();
}

void LightmapProgressWindow::SetText(const std::string& shown) {
    textsShown.push_back(shown);
    text->setText(QString::fromStdString(shown));
    Repaint();
}

// Does not repaint by itself; a new range is seen with the next text or position.
void LightmapProgressWindow::SetRange(std::int32_t minimum, std::int32_t maximum) {
    bar->setRange(minimum, maximum);
}

void LightmapProgressWindow::SetPosition(std::int32_t position) {
    bar->setValue(position);
    Repaint();
}

// Hiding sends no close event, so the refusal in closeEvent does not stand in the way.
void LightmapProgressWindow::Close() {
    hide();
}

// The window system can ask a window to close even without a button; ignoring the event keeps it
// open.
void LightmapProgressWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void LightmapProgressWindow::Repaint() {
    // Paint and window-system events only: clicks and keys wait until the run is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace moxel
