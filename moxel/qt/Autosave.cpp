#include "qt/Autosave.h"

#include "editor/AppState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace moxel {

namespace {

// Soon after the dialog or the gesture that put a copy off.
constexpr int kRetryMilliseconds = 2000;
// Shorter intervals would keep the window busy saving.
constexpr int kShortestMilliseconds = 500;

} // namespace

Autosave::Autosave(AppState& appState) : state(appState), store(RecoveryDirectory().toStdString()) {
    state.recovery = &store;
    connect(&timer, &QTimer::timeout, this, [this] { Tick(); });
    retry.setSingleShot(true);
    retry.setInterval(kRetryMilliseconds);
    connect(&retry, &QTimer::timeout, this, [this] { Tick(); });
    const double minutes = IntervalMinutes();
    if (minutes > 0) {
        timer.start(std::max(kShortestMilliseconds, int(std::min(minutes * 60000.0, 1e9))));
    }
}

Autosave::~Autosave() {
    if (state.recovery == &store)
        state.recovery = nullptr;
}

QString Autosave::RecoveryDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/recovery";
}

double Autosave::IntervalMinutes() {
    bool ok = false;
    const double minutes =
        QSettings().value(kAutosaveIntervalSetting, kDefaultAutosaveMinutes).toDouble(&ok);
    if (!ok || !std::isfinite(minutes) || minutes < 0)
        return kDefaultAutosaveMinutes;
    return minutes;
}

void Autosave::Tick() {
    // A modal dialog runs its own event loop inside an edit; a held button is a gesture under
    // way. The copy waits for either to end.
    if (QApplication::activeModalWidget() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        retry.start();
        return;
    }
    std::string error;
    if (!AutosaveMap(state, error) && state.window)
        state.window->ShowStatusText("Autosave failed: " + error);
}

} // namespace moxel
