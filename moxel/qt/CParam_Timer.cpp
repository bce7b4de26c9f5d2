/*
 * Puts edit 1045 above a legend for negative, zero and positive seconds. The legend only informs;
 * nothing here checks the typed value against it.
 */
#include "qt/CParam_Timer.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Timer::CParam_Timer(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Timer (seconds)"));
    layout->addWidget(Edit(1045));
    auto* info = new QGroupBox(QStringLiteral("MessageBox Info"), this);
    auto* rows = new QGridLayout(info);
    const char* const texts[][2] = {
        {"<0", "Disable after audio playback has completed. Will queue."},
        {"0", "Will abort any playing message and clear the pending message queue. Will not "
              "disable until another MessageBox executes."},
        {">0", "Disable after <value> seconds. Will queue."},
    };
    // The bound must match the number of entries in `texts`.
    for (int row = 0; row < 3; ++row) {
        rows->addWidget(Text(texts[row][0]), row, 0);
        QLabel* text = Text(texts[row][1]);
        // Without wrapping, the long explanations would force the page to the width of their
        // longest line.
        text->setWordWrap(true);
        rows->addWidget(text, row, 1);
    }
    layout->addWidget(info);
    layout->addStretch();
}

} // namespace moxel
