#pragma once
// File > Print, Print Preview and Print Setup: the printer dialogs, and the printing of the
// map view's current picture scaled to the page.

#include <QImage>

#include <functional>

class QPrinter;
class QWidget;

namespace moxel {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The print dialog; true when the person chose to print.
    virtual bool ChoosePrinter(QPrinter& printer, QWidget* parent) = 0;
    // The preview window; `paint` draws the pages onto the printer it is given.
    virtual void Preview(QPrinter& printer, QWidget* parent,
                         const std::function<void(QPrinter*)>& paint) = 0;
    // The printer set-up dialog (paper, orientation).
    virtual void SetUp(QPrinter& printer, QWidget* parent) = 0;
};

class QtPrintDialogs : public PrintDialogs {
public:
    bool ChoosePrinter(QPrinter& printer, QWidget* parent) override;
    void Preview(QPrinter& printer, QWidget* parent,
                 const std::function<void(QPrinter*)>& paint) override;
    void SetUp(QPrinter& printer, QWidget* parent) override;
};

// One page: the picture as large as fits on the page, its proportions kept, centred.
void PrintPicture(QPrinter& printer, const QImage& picture);

} // namespace moxel
