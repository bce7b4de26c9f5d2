#pragma once
// The tool panel as a bar docked at the main window's right edge, shown while a map is open:
// the object tree, the two reset buttons, the scripts and actions lists with their buttons,
// the overview map, the family chooser with the nine texture buttons, and the brush field.
// It shows the open map's panel model and hands every control event to the panel's
// controller; the texture previews and the overview are drawn at each redraw of the view.

#include "document/ToolPanelModel.h"
#include "editor/ToolPanelController.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QImage>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QSplitter;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace moxel {

struct AppState;
class UserInterface;

// An owner-drawn texture button: its preview picture, or blank while it has none.
class TextureButton : public QAbstractButton {
public:
    TextureButton(int index, QWidget* parent);
    int Index() const { return index; }
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return picture; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index;
    QImage picture;
};

class ToolPanelWidget : public QDockWidget {
public:
    ToolPanelWidget(AppState& state, UserInterface& ui, QWidget* parent = nullptr);
    ~ToolPanelWidget() override;

    // The open map's panel: shown, and drawn at every redraw of the view from now on.
    bool Attach(ToolPanelModel& model);
    // The map goes: hidden, nothing refers to its model any more.
    void Detach();
    // The model changed: lists, selections, the family and the brush follow it.
    void Refresh();

    ToolPanelController& Controller() { return controller; }
    QTreeWidget* Tree() const { return tree; }
    QPushButton* ResetPropsButton() const { return resetProps; }
    QPushButton* ResetObjectsButton() const { return resetObjects; }
    QListWidget* Scripts() const { return scripts; }
    QPushButton* NewScriptButton() const { return newScript; }
    QPushButton* DeleteScriptButton() const { return deleteScript; }
    QListWidget* Actions() const { return actions; }
    QPushButton* NewActionButton() const { return newAction; }
    QPushButton* DeleteActionButton() const { return deleteAction; }
    QLabel* Overview() const { return overview; }
    QComboBox* Families() const { return families; }
    TextureButton* Texture(int index) const;
    QLineEdit* BrushField() const { return brushField; }
    QPushButton* GrowButton() const { return grow; }
    QPushButton* ShrinkButton() const { return shrink; }
    // The tree item that shows `node`; null when none does.
    QTreeWidgetItem* ItemFor(const ObjectTreeNode* node) const;
    // Between the tree, the scripts and the actions.
    QSplitter* Splitter() const { return splitter; }

    // The panel's width as the designer left it, kept in the settings for the next start.
    void SaveWidth() const;
    // The width kept, or none.
    static int SavedWidth();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void RefreshTree();
    void RefreshLists();
    void ShowBrush(int size);
    // Takes what was typed into the brush field, if it differs from the size shown.
    void TakeBrushText();
    // The model's node behind a tree item, found again by the item's place in the tree.
    const ObjectTreeNode* NodeOf(QTreeWidgetItem* item) const;
    void PaintPictures(ToolPanelModel& model, const OverviewFrame& view);
    static int SelectedRow(const QListWidget* list);

    AppState& state;
    ToolPanelController controller;
    ToolPanelModel* model = nullptr;
    // Set while the widgets are being made to show the model, so that their signals are
    // not taken for the person's choices.
    bool refreshing = false;

    QSplitter* splitter = nullptr;
    QTreeWidget* tree = nullptr;
    QPushButton* resetProps = nullptr;
    QPushButton* resetObjects = nullptr;
    QListWidget* scripts = nullptr;
    QPushButton* newScript = nullptr;
    QPushButton* deleteScript = nullptr;
    QListWidget* actions = nullptr;
    QPushButton* newAction = nullptr;
    QPushButton* deleteAction = nullptr;
    QLabel* overview = nullptr;
    QComboBox* families = nullptr;
    std::array<TextureButton*, kTextureButtonCount> textures{};
    QLineEdit* brushField = nullptr;
    QPushButton* grow = nullptr;
    QPushButton* shrink = nullptr;
};

} // namespace moxel
