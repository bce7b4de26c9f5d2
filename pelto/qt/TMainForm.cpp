#include "qt/TMainForm.h"

#include "qt/FontScale.h"
#include "qt/TFrmAbout.h"
#include "qt/TFrmEdit.h"
#include "qt/UserInterface.h"
#include "squadfile/SquadTables.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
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
const int kColumnWidths[] = {150, 120, 120, 120, 90};
const int kFixedColumnWidth = 30;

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

QAction* MakeAction(const QString& text, const char* name, QObject* owner) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    return action;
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
    editForm = std::make_unique<TFrmEdit>(ui, this);
    aboutForm = std::make_unique<TFrmAbout>(this);
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildWindow() {
    // Tool bar: a separator, then New, Open and Save with the images of ButtonImages.
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->addSeparator();
    const QIcon buttonImages[] = {style()->standardIcon(QStyle::SP_FileIcon),
                                  style()->standardIcon(QStyle::SP_DialogOpenButton),
                                  style()->standardIcon(QStyle::SP_DialogSaveButton)};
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
    CbMission->addItems({"Single Player", "Multi Player"});
    missionLabel->setBuddy(CbMission);
    LblSingleTeam = new QLabel("Single player team:");
    LblSingleTeam->setObjectName("LblSingleTeam");
    CbSingleTeam = new QComboBox;
    CbSingleTeam->setObjectName("CbSingleTeam");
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
    PCTroupConfig->addTab(TSBelmaris, FindSide(1)->name);
    PCTroupConfig->addTab(TSSolvenar, FindSide(2)->name);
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
    connect(grid, &QTableWidget::customContextMenuRequested, this,
            [this, grid](QPoint at) { PopupMenu->popup(grid->viewport()->mapToGlobal(at)); });
    // Dragging a row's number moves the row; the header's own reordering is undone there.
    connect(grid->verticalHeader(), &QHeaderView::sectionMoved, this,
            [this, side](int, int fromVisual, int toVisual) {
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
    rows->setSectionsMovable(true);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->setWordWrap(false);
    grid->setShowGrid(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setDragEnabled(false);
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

void TMainForm::ShowSquads(int side, int row) {
    QTableWidget* grid = Grid(side);
    const std::vector<SquadRecord>& squads = model.Squads(side);
    const int count = static_cast<int>(squads.size());
    grid->clearContents();
    grid->setRowCount(std::max(1, count));
    grid->setVerticalHeaderItem(0, new QTableWidgetItem(QString()));
    for (int r = 0; r < count; ++r) {
        const SquadRecord& squad = squads[static_cast<std::size_t>(r)];
        grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
        const std::string* values[] = {&squad.squad, &squad.configuration, &squad.specialWeapon,
                                       &squad.specialEquipment, &squad.dropShip};
        for (int c = 0; c < 5; ++c)
            grid->setItem(r, c, new QTableWidgetItem(ShownText(*values[c])));
    }
    grid->setEnabled(count > 0);
    CountLabel(side)->setText(QString::number(count));
    if (count > 0)
        grid->setCurrentCell(std::clamp(row, 0, count - 1), 0);
    else
        grid->clearSelection();
}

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
    PCTroupConfig->setTabVisible(shown, true);
    PCTroupConfig->setCurrentIndex(shown);
    PCTroupConfig->setTabVisible(1 - shown, false);
}

void TMainForm::FormCreate() {
    Reset();
}

void TMainForm::Reset() {
    model.ResetModel();
    LblBelmSquads->setText("0");
    LblSolvenarSquads->setText("0");
    CbMission->setCurrentIndex(0);
    CbSingleTeam->setCurrentIndex(0);
    CbMission->setEnabled(true);
    CbSingleTeam->setEnabled(true);
    LblSingleTeam->setEnabled(true);
    ShowOnlyTab(1);
    for (int side : {1, 2}) {
        SetupGrid(Grid(side));
        ShowSquads(side, 0);
    }
    ShowCaption();
}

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

void TMainForm::Add(bool insert) {
    const int side = model.currentTeam;
    if (insert && model.SquadCount(side) == 0)
        return; // there is no place to insert at
    editForm->setWindowTitle(insert ? "Insert New Squad" : "Add New Squad");
    ClearEditForm();
    if (!ui.RunModal(*editForm))
        return;
    const int quantity = editForm->Quantity();
    const SquadRecord record = editForm->Values();
    for (int i = 0; i < quantity; ++i) {
        if (insert)
            InsertRow(side, record);
        else
            AddRow(side, record);
    }
}

void TMainForm::AddRow(int side, const SquadRecord& record) {
    model.AddSquad(side, record);
    ShowSquads(side, model.SquadCount(side) - 1);
}

void TMainForm::InsertRow(int side, const SquadRecord& record) {
    const int row = SelectedRow(side);
    if (row < 0)
        return;
    model.InsertSquad(side, row, record);
    ShowSquads(side, row);
}

void TMainForm::Edit() {
    const int side = model.currentTeam;
    const int row = SelectedRow(side);
    if (row < 0)
        return;
    const SquadRecord& current = model.Squads(side)[static_cast<std::size_t>(row)];
    ClearEditForm();
    editForm->setWindowTitle("Edit Squad");
    TFrmEdit& form = *editForm;
    form.CbSquad->setCurrentIndex(form.CbSquad->findText(ShownText(current.squad)));
    form.CbConfig->setCurrentIndex(form.CbConfig->findText(ShownText(current.configuration)));
    form.CbShip->setCurrentIndex(form.CbShip->findText(ShownText(current.dropShip)));
    form.EdtWeapon->setText(ShownText(current.specialWeapon));
    form.EdtEquipment->setText(ShownText(current.specialEquipment));
    if (ui.RunModal(form))
        EditRow(side, form.Values());
}

void TMainForm::EditRow(int side, const SquadRecord& record) {
    const int row = SelectedRow(side);
    if (row < 0)
        return;
    model.ReplaceSquad(side, row, record);
    ShowSquads(side, row);
}

void TMainForm::Remove() {
    RemoveRow(model.currentTeam);
}

void TMainForm::RemoveRow(int side) {
    const int row = SelectedRow(side);
    if (row < 0)
        return;
    model.RemoveSquad(side, row);
    ShowSquads(side, row);
}

void TMainForm::RowMoved(int side, int fromIndex, int toIndex) {
    QHeaderView* header = Grid(side)->verticalHeader();
    {
        // The header only moved its section; put it back and move the squad instead.
        const QSignalBlocker quiet(header);
        header->moveSection(toIndex, fromIndex);
    }
    if (model.MoveSquad(side, fromIndex, toIndex))
        ShowSquads(side, toIndex);
}

void TMainForm::CbMissionChange() {
    if (CbMission->currentIndex() == 1) {
        CbSingleTeam->setEnabled(false);
        LblSingleTeam->setEnabled(false);
        PCTroupConfig->setTabVisible(0, true);
        PCTroupConfig->setTabVisible(1, true);
        model.missionType = SquadFileModel::kMultiPlayer;
    } else {
        CbSingleTeam->setEnabled(true);
        LblSingleTeam->setEnabled(true);
        const int side = CbSingleTeam->currentIndex() + 1;
        ShowOnlyTab(side);
        model.missionType = SquadFileModel::kSinglePlayer;
        model.singlePlayerTeam = side;
    }
}

void TMainForm::CbSingleTeamChange() {
    const int side = CbSingleTeam->currentIndex() + 1;
    ShowOnlyTab(side);
    model.singlePlayerTeam = side;
    model.currentTeam = side;
}

void TMainForm::PCTroupConfigChange() {
    // Whatever made the page change (the user, or a tab being hidden), the squads edited are
    // those of the page shown.
    model.currentTeam = PCTroupConfig->currentIndex() == 1 ? 2 : 1;
}

void TMainForm::Open() {
    std::optional<QString> chosen = ui.ChooseOpenFile({"Open", QtFileFilter(kSquadFilter), {}, {}});
    if (!chosen)
        return;
    const bool failed = model.LoadFile(FileNameBytes(*chosen));
    model.currentFile = FileNameBytes(*chosen);
    if (failed) {
        Reset();
        return;
    }
    ShowCaption();
    ShowSquads(1, 0);
    ShowSquads(2, 0);
    CbSingleTeam->setCurrentIndex(model.singlePlayerTeam == 2 ? 1 : 0);
    if (model.missionType == SquadFileModel::kMultiPlayer) {
        CbMission->setCurrentIndex(1);
        CbMissionChange();
        PCTroupConfig->setCurrentIndex(0);
    } else {
        CbSingleTeamChange();
        CbMission->setCurrentIndex(0);
        CbMissionChange();
    }
}

void TMainForm::Save() {
    if (model.currentFile == SquadFileModel::kNewFileName)
        SaveAs();
    else
        model.WriteFile(model.currentFile);
}

void TMainForm::SaveAs() {
    FileDialogRequest request{"Save As", QtFileFilter(kSquadFilter),
                              FileNameText(model.currentFile), "sqd"};
    QString file;
    for (;;) {
        std::optional<QString> chosen = ui.ChooseSaveFile(request);
        if (!chosen)
            return;
        file = *chosen;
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
    model.WriteFile(FileNameBytes(file));
    model.currentFile = FileNameBytes(file);
    ShowCaption();
}

void TMainForm::MenuExitClick() {
    close();
}

void TMainForm::MenuAboutClick() {
    ui.RunModal(*aboutForm);
}

} // namespace pelto
