#pragma once
// The main window of the squad editor: mission options, one grid per side, and the file
// commands. It holds the model and keeps the grids showing it.

#include "squadfile/EditHistory.h"
#include "squadfile/MessageReporter.h"
#include "squadfile/SquadFileModel.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace pelto {

class TFrmAbout;
class TFrmEdit;
class UserInterface;

class TMainForm : public QMainWindow {
public:
    // Creates the main window, then the edit window and the About window.
    explicit TMainForm(UserInterface& ui, QWidget* parent = nullptr);
    ~TMainForm() override;

    SquadFileModel& Model() { return model; }
    TFrmEdit& EditForm() { return *editForm; }
    TFrmAbout& AboutForm() { return *aboutForm; }
    QTableWidget* Grid(int side) const;
    QLabel* CountLabel(int side) const;

    // Event handlers.
    void FormCreate();
    void MenuNewClick() { New(); }
    void ToolBtnNewClick() { New(); }
    void MenuOpenClick() { Open(); }
    void ToolBtnOpenClick() { Open(); }
    void MenuSaveClick() { Save(); }
    void ToolBtnSaveClick() { Save(); }
    void MenuSaveAsClick() { SaveAs(); }
    void MenuExitClick();
    void MenuUndoClick() { Undo(); }
    void MenuRedoClick() { Redo(); }
    void MenuAboutClick();
    void BtnAddClick() { Add(false); }
    void PopUpAddClick() { Add(false); }
    void BtnInsertClick() { Add(true); }
    void PopUpInsertClick() { Add(true); }
    void BtnEditClick() { Edit(); }
    void PopUpEditClick() { Edit(); }
    void BtnRemoveClick() { Remove(); }
    void PopUpRemoveClick() { Remove(); }
    void CbMissionChange();
    void CbSingleTeamChange();
    void PCTroupConfigChange();
    void StgBelmarisRowMoved(int fromIndex, int toIndex) { RowMoved(1, fromIndex, toIndex); }
    void StgSolvenarRowMoved(int fromIndex, int toIndex) { RowMoved(2, fromIndex, toIndex); }

    // Operations behind the handlers.
    void Reset();
    void ClearEditForm();
    void Add(bool insert);
    void Edit();
    void Remove();
    void New();
    void Open();
    // Each true when the file was written.
    bool Save();
    bool SaveAs();
    void Undo();
    void Redo();
    // Asks whether to save unsaved changes before they are replaced; true when the caller may
    // go on (nothing unsaved, No, or Yes and the save succeeded).
    bool OfferToSaveChanges();
    bool IsModified() const { return history.IsModified(); }
    // `count` squads at the end of the side's list, or at its selected row.
    void AddRow(int side, const SquadRecord& record, int count = 1);
    void InsertRow(int side, const SquadRecord& record, int count = 1);
    void EditRow(int side, const SquadRecord& record);
    void RemoveRow(int side);
    // Row `fromIndex` of the side's grid was dragged to `toIndex` (data rows from 0).
    void RowMoved(int side, int fromIndex, int toIndex);

    // The selected data row of the side's grid (from 0), or -1 when it has no squads.
    int SelectedRow(int side) const;

    // Widgets, named as in the window's design.
    QToolBar* ToolBar1;
    QToolButton* ToolBtnNew;
    QToolButton* ToolBtnOpen;
    QToolButton* ToolBtnSave;
    QComboBox* CbMission;
    QLabel* LblSingleTeam;
    QComboBox* CbSingleTeam;
    QTabWidget* PCTroupConfig;
    QWidget* TSBelmaris;
    QWidget* TSSolvenar;
    QLabel* LblBelmSquads;
    QLabel* LblSolvenarSquads;
    QTableWidget* StgBelmaris;
    QTableWidget* StgSolvenar;
    QPushButton* BtnAdd;
    QPushButton* BtnInsert;
    QPushButton* BtnEdit;
    QPushButton* BtnRemove;
    QAction* MenuNew;
    QAction* MenuOpen;
    QAction* MenuSave;
    QAction* MenuSaveAs;
    QAction* MenuExit;
    QAction* MenuUndo;
    QAction* MenuRedo;
    QAction* MenuAbout;
    QMenu* PopupMenu;
    QAction* PopUpAdd;
    QAction* PopUpInsert;
    QAction* PopUpEdit;
    QAction* PopUpRemove;

protected:
    // Exit and the window's close box.
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the model's errors as message boxes.
    class Reporter : public MessageReporter {
    public:
        explicit Reporter(UserInterface& ui) : ui(ui) {}
        void ReportError(const std::string& text) override;

    private:
        UserInterface& ui;
    };

    void BuildWindow();
    QWidget* BuildSheet(int side);
    void SetupGrid(QTableWidget* grid);
    // Fills the side's grid and count label from the model and selects `row` (clamped).
    void ShowSquads(int side, int row);
    // Every change of the file goes through the history; the grids then show what changed,
    // touching only the rows concerned.
    void Make(const SquadEdit& edit);
    void ShowEdit(const SquadEdit& made);
    // The mission option widgets and pages as the model's options give them.
    void ShowOptions();
    void ShowOnlyTab(int side);
    void ShowCaption();
    void ShowUndoState();

    UserInterface& ui;
    Reporter reporter;
    SquadFileModel model;
    EditHistory history{model};
    std::unique_ptr<TFrmEdit> editForm;
    std::unique_ptr<TFrmAbout> aboutForm;
};

} // namespace pelto
