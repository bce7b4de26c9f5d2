/*
 * Runs the modal printer dialogs and prints one picture on one page. The dialogs work directly on
 * the caller's QPrinter, so choices made in them stay in that object for a later print.
 */
#include "qt/PrintDialogs.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

namespace moxel {

bool QtPrintDialogs::ChoosePrinter(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::Preview(QPrinter& printer, QWidget* parent,
                             const std::function<void(QPrinter*)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // By itself it opens hardly larger than its toolbar; the page is to be seen.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 4 / 5);
    // The callback is captured by reference, which holds because exec() returns only once the
    // window has closed. It can run several times, as the preview asks for its pages again when
    // the layout changes.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* target) { paint(target); });
    dialog.exec();
}

void QtPrintDialogs::SetUp(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    dialog.exec();
}

void PrintPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    // A null picture still ends as a blank page, since begin() has already started one.
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        const QRect page = painter.viewport();
        QSize size = picture.size();
        // A 400 x 200 picture on a 1000 x 2000 page grows to 1000 x 500 and starts 750 down.
        size.scale(page.size(), Qt::KeepAspectRatio);
        const QRect target(page.x() + (page.width() - size.width()) / 2,
                           page.y() + (page.height() - size.height()) / 2, size.width(),
                           size.height());
        painter.drawImage(target, picture);
    }
    painter.end();
}

} // namespace moxel
