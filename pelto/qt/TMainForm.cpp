/*
 * Runs the editor's main window: it builds the menus, tool bar and one grid for each side, and
 * keeps them in step with the model. A change to squads or options becomes a SquadEdit that Make
 * hands to the history; ShowEdit then updates just the rows concerned, and Undo and Redo show
 * their result the same way. Reset and Open instead replace the model's content, clear the history
 * and refill both grids. The page shown decides model.currentTeam, which tells the edit commands
 * whose list to work on.
 */
#include "qt/TMainForm.h"

#include "qt/FontScale.h"
#include "qt/TFrmAbout.h"
#include "qt/TFrmEdit.h"
#include "qt/UserInterface.h"
#include "squadfile/SquadTables.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelto {

namespace {

const char* const kSquadFilter = "Squad Files (*.sqd)|*.sqd";
// Pixel widths at the ordinary font, in the column order of FillRow. They add up to 600, and the
// row numbers take another 30; SetupGrid scales them all.
const int kColumnWidths[] = {150, 120, 120, 120, 90};
const int kFixedColumnWidth = 30;

// File names go to the model in the encoding the file system uses, unlike the record texts, which
// StoredText turns into Latin-1.
std::string FileNameBytes(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

QString FileNameText(const std::string& name) {
    return QFile::decodeName(QByteArray::fromStdString(name));
}

QPushButton* MakeButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

// The owner deletes the action; a menu it is added to does not take it over.
QAction* MakeAction(const QString& text, const char* name, QObject* owner) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    return action;
}

// The row must already exist. The grid owns the new items and deletes those they replace, so the
// same row can be filled again after an edit.
void FillRow(QTableWidget* grid, int row, const SquadRecord& squad) {
    const std::string* values[] = {&squad.squad, &squad.configuration, &squad.specialWeapon,
                                   &squad.specialEquipment, &squad.dropShip};
    for (int c = 0; c < 5; ++c)
        grid->setItem(row, c, new QTableWidgetItem(ShownText(*values[c])));
}

// The header row and one empty row without a number, disabled.
void ShowEmptyGrid(QTableWidget* grid) {
    // Going through zero rows drops the old items, so that the one row made next is blank.
    grid->setRowCount(0);
    grid->setRowCount(1);
    // Without an item of its own the header would show the row's number, 1.
    grid->setVerticalHeaderItem(0, new QTableWidgetItem(QString()));
    grid->setEnabled(false);
    grid->clearSelection();
}

} // namespace

void TMainForm::Reporter::ReportError(const std::string& text) {
    ui.ShowMessage(QString::fromStdString(text), kApplicationTitle);
}

TMainForm::TMainForm(UserInterface& ui, QWidget* parent)
    : QMainWindow(parent), ui(ui), reporter(ui), model(reporter) {
    setObjectName("MainForm");
    BuildWindow();
    setWindowTitle("Pelto: NEW");
    // Both dialogs are children of this window and also held by unique_ptr. The members are
    // destroyed before the QObject base deletes its children, and a deleted child leaves its
    // parent's list, so each dialog is deleted once.
    editForm = std::make_unique<TFrmEdit>(ui, this);
    aboutForm = std::make_unique<TFrmAbout>(this);
    FormCreate();
}

// Defined here, where TFrmEdit and TFrmAbout are complete types, as deleting them through
// unique_ptr requires.
TMainForm::~TMainForm() = default;

// Creates and connects the widgets without showing any data of the model. It must run before
// FormCreate, because Reset works on the grids, boxes, labels and menu actions made here.
void TMainForm::BuildWindow() {
    // Tool bar: a separator, then New, Open and Save with the images of ButtonImages.
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->addSeparator();
    const QIcon buttonImages[] = {style()->standardIcon(QStyle::SP_FileIcon),
                                  style()->standardIcon(QStyle::SP_DialogOpenButton),
                                  style()->standardIcon(QStyle::SP_DialogSaveButton)};
    // Holds the local icon array by reference, so it can be used only while BuildWindow runs.
    auto makeToolButton = [this, &buttonImages](int image, const char* hint, const char* name) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setIcon(buttonImages[image]);
        button->setToolTip(hint);
        ToolBar1->addWidget(button);
        return button;
    };
    ToolBtnNew = makeToolButton(0, "New", "ToolBtnNew");
    ToolBtnOpen = makeToolButton(1, "Open", "ToolBtnOpen");
    ToolBtnSave = makeToolButton(2, "Save", "ToolBtnSave");
    connect(ToolBtnNew, &QToolButton::clicked, this, [this] { ToolBtnNewClick(); });
    connect(ToolBtnOpen, &QToolButton::clicked, this, [this] { ToolBtnOpenClick(); });
    connect(ToolBtnSave, &QToolButton::clicked, this, [this] { ToolBtnSaveClick(); });

    // Menus.
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("MenuFile");
    MenuNew = MakeAction("&New", "MenuNew", this);
    MenuOpen = MakeAction("&Open", "MenuOpen", this);
    MenuSave = MakeAction("&Save", "MenuSave", this);
    MenuSaveAs = MakeAction("S&ave As", "MenuSaveAs", this);
    MenuExit = MakeAction("E&xit", "MenuExit", this);
    file->addAction(MenuNew);
    file->addSeparator();
    file->addAction(MenuOpen);
    file->addAction(MenuSave);
    file->addAction(MenuSaveAs);
    file->addSeparator();
    file->addAction(MenuExit);
    // Alt+E belongs to the Edit button, so the menu takes T.
    QMenu* edit = menuBar()->addMenu("Edi&t");
    edit->setObjectName("MenuEdit");
    MenuUndo = MakeAction("&Undo", "MenuUndo", this);
    MenuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MenuRedo = MakeAction("&Redo", "MenuRedo", this);
    MenuRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(MenuUndo);
    edit->addAction(MenuRedo);
    connect(MenuUndo, &QAction::triggered, this, [this] { MenuUndoClick(); });
    connect(MenuRedo, &QAction::triggered, this, [this] { MenuRedoClick(); });
    QMenu* help = menuBar()->addMenu("&Help");
    help->setObjectName("MenuHelp");
    MenuAbout = MakeAction("&About", "MenuAbout", this);
    help->addAction(MenuAbout);
    connect(MenuNew, &QAction::triggered, this, [this] { MenuNewClick(); });
    connect(MenuOpen, &QAction::triggered, this, [this] { MenuOpenClick(); });
    connect(MenuSave, &QAction::triggered, this, [this] { MenuSaveClick(); });
    connect(MenuSaveAs, &QAction::triggered, this, [this] { MenuSaveAsClick(); });
    connect(MenuExit, &QAction::triggered, this, [this] { MenuExitClick(); });
    connect(MenuAbout, &QAction::triggered, this, [this] { MenuAboutClick(); });

    // Popup menu of the grids.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName("PopupMenu");
    PopUpAdd = MakeAction("A&dd", "PopUpAdd", this);
    PopUpInsert = MakeAction("&Insert", "PopUpInsert", this);
    PopUpEdit = MakeAction("&Edit", "PopUpEdit", this);
    PopUpRemove = MakeAction("&Remove", "PopUpRemove", this);
    PopupMenu->addAction(PopUpAdd);
    PopupMenu->addAction(PopUpInsert);
    PopupMenu->addAction(PopUpEdit);
    PopupMenu->addAction(PopUpRemove);
    connect(PopUpAdd, &QAction::triggered, this, [this] { PopUpAddClick(); });
    connect(PopUpInsert, &QAction::triggered, this, [this] { PopUpInsertClick(); });
    connect(PopUpEdit, &QAction::triggered, this, [this] { PopUpEditClick(); });
    connect(PopUpRemove, &QAction::triggered, this, [this] { PopUpRemoveClick(); });

    // Mission options.
    auto* options = new QGroupBox("Mission options");
    auto* missionLabel = new QLabel("Mission type:");
    CbMission = new QComboBox;
    CbMission->setObjectName("CbMission");
    // The order matters: ShowOptions and CbMissionChange take index 1 as multiplayer.
    CbMission->addItems({"Single Player", "Multi Player"});
    missionLabel->setBuddy(CbMission);
    LblSingleTeam = new QLabel("Single player team:");
    LblSingleTeam->setObjectName("LblSingleTeam");
    CbSingleTeam = new QComboBox;
    CbSingleTeam->setObjectName("CbSingleTeam");
    // Index 0 is side 1 and index 1 is side 2; the handlers get the side by adding 1 to the index.
    CbSingleTeam->addItems({FindSide(1)->name, FindSide(2)->name});
    LblSingleTeam->setBuddy(CbSingleTeam);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addWidget(missionLabel);
    optionsLayout->addWidget(CbMission);
    optionsLayout->addSpacing(30);
    optionsLayout->addWidget(LblSingleTeam);
    optionsLayout->addWidget(CbSingleTeam);
    optionsLayout->addStretch();
    // Only a choice of the user's own counts as a change.
    connect(CbMission, &QComboBox::activated, this, [this] { CbMissionChange(); });
    connect(CbSingleTeam, &QComboBox::activated, this, [this] { CbSingleTeamChange(); });

    // Troup configuration: the two sheets and the buttons beside them.
    auto* troups = new QGroupBox("Troup configuration");
    PCTroupConfig = new QTabWidget;
    PCTroupConfig->setObjectName("PCTroupConfig");
    TSBelmaris = BuildSheet(1);
    TSSolvenar = BuildSheet(2);
    // The tab index must stay side - 1, as ShowEdit, ShowOnlyTab and PCTroupConfigChange count on
    // it.
    PCTroupConfig->addTab(TSBelmaris, FindSide(1)->name);
    PCTroupConfig->addTab(TSSolvenar, FindSide(2)->name);
    // Connected after both tabs are in, because adding the first page makes it current and would
    // already call the handler.
    connect(PCTroupConfig, &QTabWidget::currentChanged, this, [this] { PCTroupConfigChange(); });

    BtnAdd = MakeButton("A&dd", "BtnAdd");
    BtnInsert = MakeButton("&Insert", "BtnInsert");
    BtnEdit = MakeButton("&Edit", "BtnEdit");
    BtnRemove = MakeButton("&Remove", "BtnRemove");
    connect(BtnAdd, &QPushButton::clicked, this, [this] { BtnAddClick(); });
    connect(BtnInsert, &QPushButton::clicked, this, [this] { BtnInsertClick(); });
    connect(BtnEdit, &QPushButton::clicked, this, [this] { BtnEditClick(); });
    connect(BtnRemove, &QPushButton::clicked, this, [this] { BtnRemoveClick(); });
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(24);
    for (QPushButton* button : {BtnAdd, BtnInsert, BtnEdit, BtnRemove}) {
        button->setFixedWidth(FontScaled(75, this));
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* troupsLayout = new QHBoxLayout(troups);
    troupsLayout->setContentsMargins(6, 6, 6, 6);
    troupsLayout->addWidget(PCTroupConfig, 1);
    troupsLayout->addLayout(buttons);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(options);
    layout->addWidget(troups, 1);
    setCentralWidget(central);

    // Client area 785 x 532 below the menu bar, single border.
    setFixedSize(FontScaled(785, this), FontScaled(532, this) + menuBar()->sizeHint().height());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Builds the page of side 1 or 2 and stores its count label and grid in that side's members, where
// CountLabel and Grid find them. Columns and rows come later, from SetupGrid and ShowSquads.
QWidget* TMainForm::BuildSheet(int side) {
    auto* sheet = new QWidget;
    sheet->setObjectName(side == 1 ? "TSBelmaris" : "TSSolvenar");
    auto* caption = new QLabel("Number of squads:");
    auto* count = new QLabel("0");
    count->setObjectName(side == 1 ? "LblBelmSquads" : "LblSolvenarSquads");
    QPalette red = count->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    count->setPalette(red);
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);

    auto* grid = new QTableWidget;
    grid->setObjectName(side == 1 ? "StgBelmaris" : "StgSolvenar");
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is a scroll area and reports the position in its viewport's coordinates, so the
    // viewport does the mapping; mapping from the grid itself would leave out the headers.
    connect(grid, &QTableWidget::customContextMenuRequested, this,
            [this, grid](QPoint at) { PopupMenu->popup(grid->viewport()->mapToGlobal(at)); });
    // Dragging a row's number moves the row; the header's own reordering is undone there.
    connect(grid->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this, side](int, int fromVisual, int toVisual) {
                // The visual positions can serve as squad indexes because RowMoved puts the header
                // back after each drag, which keeps visual and logical order the same.
                if (side == 1)
                    StgBelmarisRowMoved(fromVisual, toVisual);
                else
                    StgSolvenarRowMoved(fromVisual, toVisual);
            });

    (side == 1 ? LblBelmSquads : LblSolvenarSquads) = count;
    (side == 1 ? StgBelmaris : StgSolvenar) = grid;

    auto* countLine = new QHBoxLayout;
    countLine->addWidget(caption);
    countLine->addWidget(count);
    countLine->addStretch();
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(countLine);
    layout->addWidget(grid, 1);
    return sheet;
}

// The fixed column is the vertical header (the row numbers), the fixed row the horizontal one.
void TMainForm::SetupGrid(QTableWidget* grid) {
    // Reset calls this for each new file, so every setting here must give the same result when
    // repeated.
    grid->setColumnCount(5);
    grid->setHorizontalHeaderLabels(
        {"SQUAD", "CONFIGURATION", "SPECIAL WEAPON", "SPECIAL EQUIPMENT", "DROP SHIP"});
    QHeaderView* columns = grid->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setSectionsMovable(false);
    columns->setHighlightSections(false);
    for (int i = 0; i < 5; ++i)
        columns->resizeSection(i, FontScaled(kColumnWidths[i], this));
    QHeaderView* rows = grid->verticalHeader();
    rows->setFixedWidth(FontScaled(kFixedColumnWidth, this));
    // Lets the user drag a row by its number; the header's signal then leads to RowMoved.
    rows->setSectionsMovable(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setWordWrap(false);
    grid->setShowGrid(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With one selected row at most, the grid's current row is the squad that Insert, Edit and
    // Remove act on.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing into a cell would change the grid but neither the model nor the history, so values
    // are changed through the edit dialog only.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDragEnabled(false);
    // Row r must show squad r of the model; sorting the grid would break that link.
    grid->setSortingEnabled(false);
    grid->setCornerButtonEnabled(false);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QTableWidget* TMainForm::Grid(int side) const {
    return side == 2 ? StgSolvenar : StgBelmaris;
}

QLabel* TMainForm::CountLabel(int side) const {
    return side == 2 ? LblSolvenarSquads : LblBelmSquads;
}

// The rows are numbered by the grid itself (its row header counts from 1), so that a row put
// in or taken out does not renumber every row below it by hand.
void TMainForm::ShowSquads(int side, int row) {
    // Refills the whole grid from the model, which costs time in proportion to the list. It serves
    // Reset and Open, while single edits go through ShowEdit.
    QTableWidget* grid = Grid(side);
    const std::vector<SquadRecord>& squads = model.Squads(side);
    const int count = static_cast<int>(squads.size());
    CountLabel(side)->setText(QString::number(count));
    if (count == 0) {
        ShowEmptyGrid(grid);
        return;
    }
    // Dropping all rows first also removes the blank header item that ShowEmptyGrid may have left,
    // so that row 1 shows its number again.
    grid->setRowCount(0);
    grid->setRowCount(count);
    for (int r = 0; r < count; ++r)
        FillRow(grid, r, squads[static_cast<std::size_t>(r)]);
    grid->setEnabled(true);
    // The wanted row is held within the list: row 7 of 5 squads selects index 4.
    grid->setCurrentCell(std::clamp(row, 0, count - 1), 0);
}

// The way for new edits to reach the model. When the history returns nothing, the grids stay as
// they are; the menu items are refreshed in both cases.
void TMainForm::Make(const SquadEdit& edit) {
    if (std::optional<SquadEdit> made = history.Do(edit))
        ShowEdit(*made);
    ShowUndoState();
}

// Brings the widgets in line with an edit the model already holds, so count is the new number of
// squads while the grid still has its old rows. Choosing the side's page near the end also
// switches model.currentTeam, through PCTroupConfigChange.
void TMainForm::ShowEdit(const SquadEdit& made) {
    const int side = EditedSide(made);
    // Side 0 stands for an edit of the mission options, which belongs to neither list.
    if (side == 0) {
        ShowOptions();
        return;
    }
    QTableWidget* grid = Grid(side);
    const int count = model.SquadCount(side);
    int selected = 0;
    // With 10 squads, 3 added at index 10 make a count of 13 and select row 12; 3 put in at index
    // 4 select row 4.
    if (const auto* insert = std::get_if<InsertEdit>(&made)) {
        // If the list holds no more than was just put in, it was empty before, and the grid still
        // shows the blank disabled row. That row must go first, or it would remain below the new
        // ones.
        if (count == insert->count) { // the empty row goes
            grid->setRowCount(0);
            grid->setEnabled(true);
        }
        // Goes through the grid's model because QTableWidget's own insertRow takes one row at a
        // time; this way 99 squads are a single change to the view.
        grid->model()->insertRows(insert->index, insert->count);
        for (int r = insert->index; r < insert->index + insert->count; ++r)
            FillRow(grid, r, insert->record);
        // Squads added at the end leave the last one selected, squads put in above a row
        // the first of them.
        selected = insert->index + insert->count == count ? count - 1 : insert->index;
    } else if (const auto* remove = std::get_if<RemoveEdit>(&made)) {
        // The last squad's row is not just removed: an empty list is shown as one blank, disabled
        // row.
        if (count == 0)
            ShowEmptyGrid(grid);
        else
            grid->model()->removeRows(remove->index, remove->count);
        // Selects the squad that moved up into the gap, or the new last one: removing row 4 of 5
        // leaves 4 squads and selects row 3. For an empty list this gives -1, which is not used,
        // as the selection below needs a count above 0.
        selected = std::min(remove->index, count - 1);
    } else if (const auto* replace = std::get_if<ReplaceEdit>(&made)) {
        FillRow(grid, replace->index, replace->record);
        selected = replace->index;
    } else if (const auto* move = std::get_if<MoveEdit>(&made)) {
        // The target index counts in the list without the moved squad, so its row is taken out
        // first. Moving 2 to 5 removes row 2, the old row 6 becomes row 5, and the new row goes in
        // above it. The text comes from the model, which already has the squad at its new place.
        grid->model()->removeRows(move->from, 1);
        grid->model()->insertRows(move->to, 1);
        FillRow(grid, move->to, model.Squads(side)[static_cast<std::size_t>(move->to)]);
        selected = move->to;
    }
    CountLabel(side)->setText(QString::number(count));
    // An Undo or Redo shows the page of the list it changed.
    if (PCTroupConfig->isTabVisible(side - 1))
        PCTroupConfig->setCurrentIndex(side - 1);
    // The blank row of an empty list stays unselected.
    if (count > 0)
        grid->setCurrentCell(selected, 0);
}

// Gives -1 only for an empty list. The count is asked of the model, since an empty grid still has
// one row. When the grid has no usable current row, the first squad stands in.
int TMainForm::SelectedRow(int side) const {
    const int count = model.SquadCount(side);
    if (count == 0)
        return -1;
    const int row = Grid(side)->currentRow();
    return row >= 0 && row < count ? row : 0;
}

void TMainForm::ShowCaption() {
    setWindowTitle("Pelto: " + FileNameText(model.currentFile));
}

void TMainForm::ShowOnlyTab(int side) {
    const int shown = side == 2 ? 1 : 0;
    // The wanted page is shown and made current before the other is hidden. Hiding the current
    // page first would leave it to the tab widget to pick another.
    PCTroupConfig->setTabVisible(shown, true);
    PCTroupConfig->setCurrentIndex(shown);
    PCTroupConfig->setTabVisible(1 - shown, false);
}

void TMainForm::FormCreate() {
    Reset();
}

// Starts a new file. The model comes first, as all the later steps read from it, and the history
// is cleared because its edits refer to rows of the old lists. ShowOptions also sets
// model.currentTeam to match the page shown.
void TMainForm::Reset() {
    model.ResetModel();
    history.Clear();
    for (int side : {1, 2}) {
        SetupGrid(Grid(side));
        ShowSquads(side, 0);
    }
    ShowOptions();
    ShowCaption();
    ShowUndoState();
}

// Puts the edit dialog back to its starting values. The boxes are filled anew each time because
// the squad kinds depend on model.currentTeam, while configurations and drop ships are the same
// for both sides. If the team has no table of kinds, the squad box stays empty.
void TMainForm::ClearEditForm() {
    TFrmEdit& form = *editForm;
    form.CbSquad->clear();
    if (const auto* kinds = SquadKinds(model.currentTeam))
        for (const NameValue& kind : *kinds)
            form.CbSquad->addItem(kind.name);
    form.CbConfig->clear();
    for (const NameValue& configuration : kConfigurations)
        form.CbConfig->addItem(configuration.name);
    form.CbShip->clear();
    for (const NameValue& ship : kDropShips)
        form.CbShip->addItem(ship.name);
    form.CbSquad->setCurrentIndex(0);
    form.CbConfig->setCurrentIndex(0);
    form.CbShip->setCurrentIndex(0);
    form.EdtWeapon->setText(kDefaultText);
    form.EdtEquipment->setText(kDefaultText);
    form.EdtQuantity->setText("1");
}

// Serves both Add and Insert, which differ only in the title and in where the squads go. Leaving
// the dialog without accepting it changes nothing.
void TMainForm::Add(bool insert) {
    const int side = model.currentTeam;
    if (insert && model.SquadCount(side) == 0)
        return; // there is no place to insert at
    editForm->setWindowTitle(insert ? "Insert New Squad" : "Add New Squad");
    ClearEditForm();
    if (!ui.RunModal(*editForm))
        return;
    // A quantity of n is one step of n equal squads.
    if (insert)
        InsertRow(side, editForm->Values(), editForm->Quantity());
    else
        AddRow(side, editForm->Values(), editForm->Quantity());
}

// An index equal to the number of squads lies just past the last one, so the new squads go to the
// end: in a list of 5 they start at index 5.
void TMainForm::AddRow(int side, const SquadRecord& record, int count) {
    Make(InsertEdit{side, model.SquadCount(side), count, record});
}

// Puts the squads in above the selected row, which then moves down by count.
void TMainForm::InsertRow(int side, const SquadRecord& record, int count) {
    const int row = SelectedRow(side);
    if (row >= 0)
        Make(InsertEdit{side, row, count, record});
}

void TMainForm::Edit() {
    const int side = model.currentTeam;
    const int row = SelectedRow(side);
    if (row < 0)
        return;
    // This refers straight into the model's list, so it is read only before the dialog runs and
    // EditRow replaces the squad.
    const SquadRecord& current = model.Squads(side)[static_cast<std::size_t>(row)];
    // Must come before the values are set: it loads the lists that findText searches and writes
    // defaults that would otherwise replace the squad's own texts.
    ClearEditForm();
    editForm->setWindowTitle("Edit Squad");
    TFrmEdit& form = *editForm;
    form.CbSquad->setCurrentIndex(form.CbSquad->findText(ShownText(current.squad)));
    form.CbConfig->setCurrentIndex(form.CbConfig->findText(ShownText(current.configuration)));
    form.CbShip->setCurrentIndex(form.CbShip->findText(ShownText(current.dropShip)));
    form.EdtWeapon->setText(ShownText(current.specialWeapon));
    form.EdtEquipment->setText(ShownText(current.specialEquipment));
    // Only the five values are taken over. The quantity field must still pass the dialog's check,
    // but one squad is replaced whatever it says.
    if (ui.RunModal(form))
        EditRow(side, form.Values());
}

void TMainForm::EditRow(int side, const SquadRecord& record) {
    const int row = SelectedRow(side);
    if (row >= 0)
        Make(ReplaceEdit{side, row, record, {}});
}

void TMainForm::Remove() {
    RemoveRow(model.currentTeam);
}

void TMainForm::RemoveRow(int side) {
    const int row = SelectedRow(side);
    if (row >= 0)
        Make(RemoveEdit{side, row, 1, {}});
}

// Turns a drag in the row header into an edit of the list. Dragging row 2 to place 5 first moves
// the header's section back from 5 to 2, then makes MoveEdit{side, 2, 5}, and ShowEdit moves the
// cells. Undo can therefore take a drag back like any other edit.
void TMainForm::RowMoved(int side, int fromIndex, int toIndex) {
    QHeaderView* header = Grid(side)->verticalHeader();
    {
        // The header only moved its section; put it back and move the squad instead.
        const QSignalBlocker quiet(header);
        // With signals on, this move would emit sectionMoved and enter RowMoved again.
        header->moveSection(toIndex, fromIndex);
    }
    Make(MoveEdit{side, fromIndex, toIndex});
}

// The history returns the edit it made to the model in order to undo, so ShowEdit treats it like a
// new one: taking back an insert is shown as a removal.
void TMainForm::Undo() {
    if (std::optional<SquadEdit> made = history.Undo())
        ShowEdit(*made);
    ShowUndoState();
}

void TMainForm::Redo() {
    if (std::optional<SquadEdit> made = history.Redo())
        ShowEdit(*made);
    ShowUndoState();
}

void TMainForm::ShowUndoState() {
    MenuUndo->setEnabled(history.CanUndo());
    MenuRedo->setEnabled(history.CanRedo());
}

// Copies the mission options from the model to the widgets. Setting the boxes here does not call
// their handlers, which are connected to activated, a signal that only a choice by the user sends.
// The team box is usable only for single player.
void TMainForm::ShowOptions() {
    const bool multi = model.missionType == SquadFileModel::kMultiPlayer;
    CbMission->setCurrentIndex(multi ? 1 : 0);
    CbSingleTeam->setCurrentIndex(model.singlePlayerTeam == 2 ? 1 : 0);
    CbSingleTeam->setEnabled(!multi);
    LblSingleTeam->setEnabled(!multi);
    if (multi) {
        PCTroupConfig->setTabVisible(0, true);
        PCTroupConfig->setTabVisible(1, true);
    } else {
        ShowOnlyTab(model.singlePlayerTeam);
    }
    // Called directly because the tab widget sends no signal when the current page stays the same.
    PCTroupConfigChange(); // the squads edited are those of the page shown
}

// Changing to multiplayer leaves the stored single-player team alone; changing back takes it from
// the team box, where index 1 means side 2.
void TMainForm::CbMissionChange() {
    MissionOptions options = OptionsOf(model);
    if (CbMission->currentIndex() == 1) {
        options.missionType = SquadFileModel::kMultiPlayer;
    } else {
        options.missionType = SquadFileModel::kSinglePlayer;
        options.singlePlayerTeam = CbSingleTeam->currentIndex() + 1;
    }
    Make(OptionsEdit{options, {}});
    ShowOptions(); // also when nothing changed, so that the widgets agree with the model
}

// Goes through Make like an edit of squads, so a change of team can be undone. ShowOptions then
// switches to the page of the chosen side.
void TMainForm::CbSingleTeamChange() {
    MissionOptions options = OptionsOf(model);
    options.singlePlayerTeam = CbSingleTeam->currentIndex() + 1;
    Make(OptionsEdit{options, {}});
    ShowOptions();
}

void TMainForm::PCTroupConfigChange() {
    // Whatever made the page change (the user, or a tab being hidden), the squads edited are
    // those of the page shown.
    model.currentTeam = PCTroupConfig->currentIndex() == 1 ? 2 : 1;
}

// True means that the caller may give up the current squads: nothing was changed, they have been
// saved, or the user chose No. Cancel gives false, and so does a save that failed or was itself
// cancelled, so New, Open and closing then stop without losing anything.
bool TMainForm::OfferToSaveChanges() {
    if (!IsModified())
        return true;
    const QString question = "Save changes to " + FileNameText(model.currentFile) + "?";
    switch (ui.AskYesNoCancel(question, kApplicationTitle)) {
    case Answer::Yes:
        return Save();
    case Answer::No:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

void TMainForm::New() {
    if (OfferToSaveChanges())
        Reset();
}

void TMainForm::Open() {
    if (!OfferToSaveChanges())
        return;
    std::optional<QString> chosen = ui.ChooseOpenFile({"Open", QtFileFilter(kSquadFilter), {}, {}});
    if (!chosen)
        return;
    // LoadFile returns true on failure, the opposite of WriteFile.
    const bool failed = model.LoadFile(FileNameBytes(*chosen));
    if (failed) {
        // The previous squads do not come back after a failed load; the window goes on with a new
        // file.
        Reset();
        return;
    }
    model.currentFile = FileNameBytes(*chosen);
    // The old edits name rows of the file just replaced, so undoing one now would change the wrong
    // squads.
    history.Clear();
    ShowCaption();
    ShowSquads(1, 0);
    ShowSquads(2, 0);
    ShowOptions();
    // A multiplayer file opens on the page of side 1. For single player ShowOptions has already
    // chosen the only page shown.
    if (model.missionType == SquadFileModel::kMultiPlayer)
        PCTroupConfig->setCurrentIndex(0);
    ShowUndoState();
}

bool TMainForm::Save() {
    if (model.currentFile == SquadFileModel::kNewFileName)
        return SaveAs();
    if (!model.WriteFile(model.currentFile))
        return false;
    // Reached only after a successful write; after a failed one the squads still count as
    // modified.
    history.MarkSaved();
    return true;
}

// Asks for a name until one is free, the user agrees to replace the file, or the dialog is
// cancelled, which returns false and writes nothing.
bool TMainForm::SaveAs() {
    FileDialogRequest request{"Save As", QtFileFilter(kSquadFilter),
                              FileNameText(model.currentFile), "sqd"};
    QString file;
    for (;;) {
        std::optional<QString> chosen = ui.ChooseSaveFile(request);
        if (!chosen)
            return false;
        file = *chosen;
        // Done before the test for an existing file, so that the test is about the name really
        // written: "camp" becomes "camp.sqd", while "camp.txt" stays as it is.
        if (QFileInfo(file).suffix().isEmpty())
            file += "." + request.defaultSuffix;
        if (!QFileInfo::exists(file))
            break;
        const QString question =
            QFileInfo(file).fileName() + " already exists.\nDo you want to replace it?";
        if (ui.AskYesNo(question, request.title))
            break;
        request.proposedName = file; // back to the dialog, as it would stay open
    }
    const bool written = model.WriteFile(FileNameBytes(file));
    if (written)
        history.MarkSaved();
    model.currentFile = FileNameBytes(file);
    ShowCaption();
    return written;
}

// Only asks the window to close; the question about unsaved changes comes from closeEvent, which
// the window's own close button reaches too.
void TMainForm::MenuExitClick() {
    close();
}

// Ignoring the event keeps the window open with its squads unchanged.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (OfferToSaveChanges())
        event->accept();
    else
        event->ignore();
}

void TMainForm::MenuAboutClick() {
    ui.RunModal(*aboutForm);
}

} // namespace pelto
