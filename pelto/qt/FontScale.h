#pragma once
// The windows' fixed sizes are laid out for the desktop's ordinary font (lines 14 pixels
// high). With a larger font they grow in proportion, so that the text keeps its room; sizes
// in the toolkit's own units already follow a screen's pixel density.

#include <QFontMetrics>
#include <QSize>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace pelto {

inline int FontScaled(int pixels, const QWidget* widget) {
    constexpr double kOrdinaryLineHeight = 14;
    const double scale = std::max(1.0, QFontMetrics(widget->font()).height() / kOrdinaryLineHeight);
    return int(std::lround(pixels * scale));
}

inline QSize FontScaled(QSize size, const QWidget* widget) {
    return QSize(FontScaled(size.width(), widget), FontScaled(size.height(), widget));
}

} // namespace pelto
