/*
 * Builds the team number's edit and, below it, a fixed legend of three tables. The legend is plain
 * labels: clicking a row does not fill the edit, so the number has to be typed.
 */
#include "qt/CParam_Team.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

namespace {

// Adds one legend row: who, number and use in columns 0 to 2. The labels start without a parent;
// the grid hands them to its widget, which then owns them.
void AddRow(QGridLayout& grid, int row, const char* who, const char* number, const char* use) {
    grid.addWidget(new QLabel(QString::fromLatin1(who)), row, 0);
    grid.addWidget(new QLabel(QString::fromLatin1(number)), row, 1);
    // Null leaves column 2 empty, as in the multiplayer rows.
    if (use)
        grid.addWidget(new QLabel(QString::fromLatin1(use)), row, 2);
}

} // namespace

CParam_Team::CParam_Team(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text("Team"));
    layout->addWidget(Edit(1032));
    // This grid has no widget yet; addLayout below gives its labels to the page.
    auto* all = new QGridLayout;
    AddRow(*all, 0, "All Teams", "-1", "(Use for AddDropZone, MessageBox, etc)");
    layout->addLayout(all);
    auto* single = new QGroupBox(QStringLiteral("Single Player Definitions"), this);
    auto* singleRows = new QGridLayout(single);
    AddRow(*singleRows, 0, "Belmaris Player", "0", "(Do NOT use for AddEntity)");
    AddRow(*singleRows, 1, "Vexil Player", "1", "(Do NOT use for AddEntity)");
    AddRow(*singleRows, 2, "Belmaris AI (Belmaris Player Ally)", "2", "(Use for AddEntity)");
    AddRow(*singleRows, 3, "Vexil AI (Vexil Player Ally)", "3", "(Use for AddEntity)");
    AddRow(*singleRows, 4, "Neutral", "4", "(Use for AddEntity)");
    layout->addWidget(single);
    auto* multi = new QGroupBox(QStringLiteral("Multi Player Definitions"), this);
    auto* multiRows = new QGridLayout(multi);
    AddRow(*multiRows, 0, "Player Teams", "0 - 7", nullptr);
    AddRow(*multiRows, 1, "Neutral To All", "8", nullptr);
    AddRow(*multiRows, 2, "Enemy To All", "9", nullptr);
    layout->addWidget(multi);
    layout->addStretch();
}

} // namespace moxel
