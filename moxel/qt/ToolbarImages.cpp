/*
 * Paints small pictures with QPainter at run time, so no image resource is loaded. ToolbarImage
 * maps a command to one drawing function, prepares a transparent pixmap and lets the function
 * paint into it; ToolbarIcon gathers the results for two pixel ratios. The drawing functions work
 * in a 16 by 15 grid whatever the ratio, since the pixmap's device pixel ratio does the scaling.
 * The program icon is made the same way on a 32 by 32 grid.
 */
#include "qt/ToolbarImages.h"

#include "editor/CommandTable.h"

#include <QPainter>
#include <QPainterPath>

namespace moxel {

namespace {

const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kFolder(255, 220, 96);
const QColor kBlue(0, 0, 160);
const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);

// The right and bottom edges are drawn at x + w and y + h, so the outline covers one pixel more
// than w and h say: the sheet of DrawNew, 9 by 12 from (3, 1), reaches column 12 and row 13.
void Page(QPainter& p, int x, int y, int w, int h) {
    // A sheet with its top-right corner folded.
    QPolygon sheet;
    sheet << QPoint(x, y) << QPoint(x + w - 4, y) << QPoint(x + w, y + 4) << QPoint(x + w, y + h)
          << QPoint(x, y + h);
    p.setPen(kInk);
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

// Strokes two units apart leave a blank row between them; three from y = 8 lie on rows 8, 10 and
// 12.
void Lines(QPainter& p, int x, int y, int w, int count) {
    p.setPen(kGrey);
    for (int i = 0; i < count; ++i)
        p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

void DrawNew(QPainter& p) {
    Page(p, 3, 1, 9, 12);
}

void DrawOpen(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kFolder.darker(115));
    p.drawRect(1, 3, 11, 9);
    p.drawRect(1, 2, 4, 1);
    QPolygon front;
    front << QPoint(3, 6) << QPoint(15, 6) << QPoint(12, 12) << QPoint(1, 12);
    // The front flap goes over the back of the folder, whose lower part it must hide.
    p.setBrush(kFolder);
    p.drawPolygon(front);
    p.drawLine(10, 1, 13, 1);
    p.drawLine(13, 1, 13, 3);
}

void DrawSave(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(kBlue);
    p.drawRect(1, 1, 13, 12);
    p.setBrush(kPaper);
    p.drawRect(3, 1, 9, 5);
    p.setBrush(kSilver);
    p.drawRect(4, 9, 7, 4);
    p.fillRect(9, 10, 1, 2, kInk);
}

void DrawCut(QPainter& p) {
    p.setPen(kInk);
    p.drawLine(5, 1, 9, 9);
    p.drawLine(10, 1, 6, 9);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlue, 1));
    p.drawEllipse(2, 9, 4, 4);
    p.drawEllipse(9, 9, 4, 4);
}

void DrawCopy(QPainter& p) {
    Page(p, 1, 1, 8, 9);
    // The second sheet's opaque paper covers the corner of the first, so it has to come after it.
    Page(p, 6, 4, 8, 10);
    Lines(p, 8, 8, 4, 3);
}

void DrawPaste(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(160, 104, 40));
    p.drawRect(1, 2, 10, 12);
    p.setBrush(kSilver);
    p.drawRect(4, 1, 4, 2);
    Page(p, 6, 5, 8, 9);
}

// A curved arrow turning back to the left; Redo's is its mirror image.
void DrawUndoArrow(QPainter& p) {
    QPainterPath bend;
    bend.moveTo(13, 13);
    bend.cubicTo(13, 6, 10, 5, 5, 5);
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    QPolygon head;
    // The curve ends at (5, 5), inside this triangle, so the head covers the blunt end of the
    // stroke.
    head << QPoint(1, 5) << QPoint(6, 1) << QPoint(6, 9);
    p.setPen(kBlue);
    p.setBrush(kBlue);
    p.drawPolygon(head);
}

void DrawUndo(QPainter& p) {
    DrawUndoArrow(p);
}

void DrawRedo(QPainter& p) {
    // The later call acts on a point first: x is negated, then moved right by 16, so the arrow's
    // tip at x = 1 lands at 15. In the other order the whole arrow would fall left of the picture.
    p.translate(kToolbarImageWidth, 0);
    p.scale(-1, 1);
    DrawUndoArrow(p);
}

void DrawPrint(QPainter& p) {
    Page(p, 4, 1, 7, 6);
    p.setPen(kInk);
    p.setBrush(kSilver);
    p.drawRect(1, 6, 13, 5);
    p.setBrush(kPaper);
    p.drawRect(3, 10, 9, 3);
    p.fillRect(11, 8, 2, 1, QColor(0, 160, 0));
}

void DrawAbout(QPainter& p) {
    p.setPen(kInk);
    p.setBrush(QColor(255, 255, 200));
    p.drawEllipse(1, 0, 13, 13);
    QFont font;
    // A size in pixels, not points, does not change with the screen's resolution, so the mark
    // keeps fitting the circle.
    font.setPixelSize(11);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRect(1, 0, 14, 14), Qt::AlignCenter, "?");
}

} // namespace

QPixmap ToolbarImage(std::int32_t commandId, int ratio) {
    void (*draw)(QPainter&) = nullptr;
    switch (commandId) {
    case CommandId::FileNew:
        draw = DrawNew;
        break;
    case CommandId::FileOpen:
        draw = DrawOpen;
        break;
    case CommandId::FileSave:
        draw = DrawSave;
        break;
    case CommandId::EditCut:
        draw = DrawCut;
        break;
    case CommandId::EditCopy:
        draw = DrawCopy;
        break;
    case CommandId::EditPaste:
        draw = DrawPaste;
        break;
    case CommandId::EditUndo:
        draw = DrawUndo;
        break;
    case CommandId::EditRedo:
        draw = DrawRedo;
        break;
    case CommandId::FilePrint:
        draw = DrawPrint;
        break;
    case CommandId::AppAbout:
        draw = DrawAbout;
        break;
    default:
        return QPixmap();
    }
    if (ratio < 1)
        return QPixmap();
    QPixmap pixmap(kToolbarImageWidth * ratio, kToolbarImageHeight * ratio);
    // At ratio 2 the pixmap holds 32 by 30 pixels while the painter still takes coordinates in 16
    // by 15. This must be set before the painter is opened.
    pixmap.setDevicePixelRatio(ratio);
    // The pixels of a new pixmap are undefined until they are filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

QIcon ToolbarIcon(std::int32_t commandId) {
    QIcon icon;
    for (int ratio : {1, 2}) {
        const QPixmap image = ToolbarImage(commandId, ratio);
        if (image.isNull())
            return QIcon();
        icon.addPixmap(image);
    }
    return icon;
}

namespace {

// Terrain seen from above: a green and brown patchwork under a grid.
QPixmap ProgramIconImage(int ratio) {
    QPixmap pixmap(32 * ratio, 32 * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0, 0, 0));
    p.setBrush(QColor(96, 150, 72));
    p.drawRoundedRect(1, 1, 29, 29, 4, 4);
    p.fillRect(6, 6, 9, 9, QColor(170, 140, 90));
    p.fillRect(16, 16, 10, 9, QColor(70, 110, 170));
    p.setPen(QColor(30, 60, 20));
    // The grid lines fall at 8, 16 and 24.
    for (int i = 8; i < 30; i += 8) {
        p.drawLine(i, 2, i, 29);
        p.drawLine(2, i, 29, i);
    }
    p.setPen(QPen(QColor(255, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(5, 5, 21, 21);
    return pixmap;
}

} // namespace

QIcon ProgramIcon() {
    QIcon icon;
    icon.addPixmap(ProgramIconImage(1));
    icon.addPixmap(ProgramIconImage(2));
    return icon;
}

} // namespace moxel
