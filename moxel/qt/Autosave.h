#pragma once
// The autosave of the open map: every few minutes, while the map has unsaved changes, it is
// written into its recovery copy under the user's data directory (editor/Recovery.h). The
// interval is the setting Autosave/IntervalMinutes (2 when unset; 0 turns the autosave off).
// A copy is not written while a dialog is open or a mouse button is held, but soon after.

#include "editor/Recovery.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace moxel {

struct AppState;

inline constexpr const char* kAutosaveIntervalSetting = "Autosave/IntervalMinutes";
inline constexpr double kDefaultAutosaveMinutes = 2;

class Autosave : public QObject {
public:
    // The state keeps the store while this lives.
    explicit Autosave(AppState& state);
    ~Autosave() override;

    RecoveryStore& Store() { return store; }
    // <the user's data directory>/recovery.
    static QString RecoveryDirectory();
    // The setting; 0 when the autosave is off.
    static double IntervalMinutes();

private:
    void Tick();

    AppState& state;
    RecoveryStore store;
    QTimer timer;
    QTimer retry;
};

} // namespace moxel
