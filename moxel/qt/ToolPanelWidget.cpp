/*
 * Keeps a set of Qt widgets in step with a ToolPanelModel and turns their signals into
 * ToolPanelController calls. The constructor builds the widgets and then connects them; Attach
 * stores the model and hooks the picture drawing into the map view, Refresh copies the model's
 * state into the widgets, and Detach undoes the attachment. While the widgets are being filled,
 * the refreshing flag makes the selection handlers ignore the signals this causes. Tree items hold
 * no pointer to their nodes: NodeOf and ItemFor translate between the two by the path of child
 * indexes, which relies on the tree mirroring the model.
 */
#include "qt/ToolPanelWidget.h"

#include "document/MapDocument.h"
#include "editor/AppState.h"
#include "editor/MapViewController.h"
#include "imaging/Bitmap16.h"
#include "qt/ToolPanelPictures.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace moxel {

namespace {

constexpr int kTextureButtonSide = 38;
// The label gets this fixed size, and PaintPictures sizes its bitmap from the label, so these two
// numbers also set how large the overview is drawn.
constexpr int kOverviewWidth = 128;
constexpr int kOverviewHeight = 127;
// Names the scripts list shows without scrolling.
constexpr int kScriptRowsShown = 10;
// Shared by SaveWidth and SavedWidth; under another key a width already stored would no longer be
// found.
constexpr const char* kWidthSetting = "ToolPanel/width";

// Reads the string as UTF-8. Comparisons with widget text use the same conversion, so equal model
// strings compare equal.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Sets `flag` for the lifetime of the guard.
class Guard {
public:
    // The earlier value is remembered, not assumed false, so a guard inside another leaves the
    // flag set until the outer one ends.
    explicit Guard(bool& flag) : flag(flag), previous(flag) { flag = true; }
    ~Guard() { flag = previous; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    bool& flag;
    bool previous;
};

// Whether the item and its subtree show exactly the node and its subtree.
bool Shows(const QTreeWidgetItem& item, const ObjectTreeNode& node) {
    // With the child counts known to be equal, one index is valid on both sides in the loop below.
    if (item.text(0) != Text(node.text) || std::size_t(item.childCount()) != node.children.size())
        return false;
    for (std::size_t i = 0; i < node.children.size(); ++i)
        if (!Shows(*item.child(int(i)), *node.children[i]))
            return false;
    return true;
}

// The caller owns the returned item until it is added to a tree; the children belong to their
// parent item from addChild on.
QTreeWidgetItem* ItemOf(const ObjectTreeNode& node) {
    auto* item = new QTreeWidgetItem(QStringList{Text(node.text)});
    for (const auto& child : node.children)
        item->addChild(ItemOf(*child));
    return item;
}

// Shows `lines` in the list, rebuilt only when they differ from what it shows, so that the
// person's place in an unchanged list is kept. A line too long for the list shows whole in
// its tool tip.
bool ShowLines(QListWidget& list, const std::vector<std::string>& lines) {
    // Equal counts come first, so item(i) exists for each line compared. One changed line is
    // enough to rebuild the whole list.
    bool same = std::size_t(list.count()) == lines.size();
    for (std::size_t i = 0; same && i < lines.size(); ++i)
        same = list.item(int(i))->text() == Text(lines[i]);
    if (same)
        return false;
    // This also drops the current row and the selection, so the caller has to set them again, and
    // has to hold the refreshing guard because the list signals these changes.
    list.clear();
    for (const std::string& line : lines) {
        auto* item = new QListWidgetItem(Text(line), &list);
        item->setToolTip(item->text());
    }
    return true;
}

QPushButton* Button(const char* text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAutoDefault(false);
    return button;
}

// A list with its New and Delete buttons beside it, in the grid's rows from `row` on.
QListWidget* ListWithButtons(QGridLayout& grid, int row, const char* name, int minimumHeight,
                             QPushButton*& add, QPushButton*& remove) {
    QWidget* group = grid.parentWidget();
    auto* list = new QListWidget(group);
    list->setObjectName(name);
    list->setMinimumHeight(minimumHeight);
    add = Button("New", group);
    remove = Button("Delete", group);
    // The list spans three rows: New stands in the first, Delete in the second, and the empty
    // third takes the stretch, which keeps the buttons together at the top. For the scripts, `row`
    // is 1, so the list fills rows 1 to 3 under the reset button.
    grid.addWidget(list, row, 0, 3, 1);
    grid.addWidget(add, row, 1);
    grid.addWidget(remove, row + 1, 1);
    grid.setRowStretch(row + 2, 1);
    return list;
}

} // namespace

TextureButton::TextureButton(int index, QWidget* parent) : QAbstractButton(parent), index(index) {
    setText(QString::number(index));
    setFixedSize(kTextureButtonSide, kTextureButtonSide);
    // A click on a texture leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void TextureButton::SetPicture(const QImage& image) {
    picture = image;
    update();
}

QSize TextureButton::sizeHint() const {
    return QSize(kTextureButtonSide, kTextureButtonSide);
}

void TextureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a picture the button stays blank.
    if (picture.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawImage(rect(), picture);
}

ToolPanelWidget::ToolPanelWidget(AppState& state, UserInterface& ui, QWidget* parent)
    : QDockWidget(parent), state(state), controller(state, ui) {
    setObjectName("ToolPanel");
    // A fixed bar without a caption, as long as a map is open.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget takes the place of the standard title bar; without it the dock would draw
    // its own.
    setTitleBarWidget(new QWidget(this));
    // The order matters: ConnectControls dereferences the widgets that BuildControls creates. The
    // panel then stays hidden until Attach.
    BuildControls();
    ConnectControls();
    hide();
}

ToolPanelWidget::~ToolPanelWidget() {
    // The painter set in Attach captures this widget, so the view must let go of it before the
    // widget is destroyed. The cast gives null when there is no view or it is of another type.
    if (auto* view = dynamic_cast<MapViewController*>(state.view))
        view->SetToolPanelPainter({});
}

void ToolPanelWidget::BuildControls() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(5, 5, 5, 5);

    // The tree, the scripts and the actions share the height as the designer drags it.
    splitter = new QSplitter(Qt::Vertical, panel);
    splitter->setObjectName("ToolPanelSplitter");
    splitter->setChildrenCollapsible(false);
    auto* top = new QWidget(splitter);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    tree = new QTreeWidget(top);
    tree->setObjectName("1000");
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setMinimumHeight(140);
    topLayout->addWidget(tree, 1);

    auto* propsGroup = new QGroupBox("Props", top);
    auto* propsLayout = new QVBoxLayout(propsGroup);
    resetProps = Button(kResetPropsButton, propsGroup);
    propsLayout->addWidget(resetProps);
    topLayout->addWidget(propsGroup);
    splitter->addWidget(top);

    auto* scriptsGroup = new QGroupBox("Scripts", splitter);
    auto* scriptsLayout = new QGridLayout(scriptsGroup);
    resetObjects = Button(kResetObjectsButton, scriptsGroup);
    scriptsLayout->addWidget(resetObjects, 0, 0, 1, 2);
    // Ten names without scrolling: a row is the font's line and the item's margins.
    const int rows = kScriptRowsShown * (fontMetrics().lineSpacing() + 4) + 4;
    // With a line spacing of 16 pixels the minimum height is 10 * (16 + 4) + 4 = 204.
    scripts = ListWithButtons(*scriptsLayout, 1, "1068", rows, newScript, deleteScript);
    splitter->addWidget(scriptsGroup);

    auto* actionsGroup = new QGroupBox("Actions", splitter);
    auto* actionsLayout = new QGridLayout(actionsGroup);
    actions = ListWithButtons(*actionsLayout, 0, "1002", 140, newAction, deleteAction);
    splitter->addWidget(actionsGroup);
    // The indexes follow the order of the panes: 0 is the tree with the props, 1 the scripts, 2
    // the actions. Adding a pane in between would shift them.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 2);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    overview = new QLabel(panel);
    overview->setObjectName("1026");
    overview->setFixedSize(kOverviewWidth, kOverviewHeight);
    overview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bottom->addWidget(overview, 0, Qt::AlignTop);

    auto* texturesGroup = new QGroupBox("Textures", panel);
    auto* texturesLayout = new QGridLayout(texturesGroup);
    texturesLayout->setSpacing(1);
    families = new QComboBox(texturesGroup);
    families->setObjectName("1045");
    texturesLayout->addWidget(families, 0, 0, 1, 3);
    for (int i = 0; i < kTextureButtonCount; ++i) {
        textures[std::size_t(i)] = new TextureButton(i, texturesGroup);
        // Row 0 belongs to the family chooser, so the buttons start in row 1, three to a row:
        // button 7 lands in row 3, column 1.
        texturesLayout->addWidget(textures[std::size_t(i)], 1 + i / 3, i % 3);
    }
    bottom->addWidget(texturesGroup);

    auto* brushGroup = new QGroupBox("Brush", panel);
    auto* brushLayout = new QVBoxLayout(brushGroup);
    brushField = new QLineEdit(brushGroup);
    brushField->setObjectName("1082");
    brushField->setMaximumWidth(40);
    grow = Button("+", brushGroup);
    shrink = Button("-", brushGroup);
    grow->setMaximumWidth(40);
    shrink->setMaximumWidth(40);
    brushLayout->addWidget(brushField);
    brushLayout->addWidget(grow);
    brushLayout->addWidget(shrink);
    brushLayout->addStretch(1);
    bottom->addWidget(brushGroup, 0, Qt::AlignTop);
    layout->addLayout(bottom);

    setWidget(panel);
}

void ToolPanelWidget::ConnectControls() {
    // Clicking an item that is not current raises currentItemChanged on the press and itemClicked
    // on the release; clicking the current item raises only itemClicked. That is why both are
    // connected.
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!refreshing)
            controller.TreeItemClicked(NodeOf(item));
    });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // `current` is null when the tree loses its current item, which is not a choice to report.
        if (!refreshing && current)
            controller.TreeSelectionMoved(NodeOf(current));
    });
    connect(resetProps, &QPushButton::clicked, this, [this] { controller.ResetPropsToGround(); });
    connect(resetObjects, &QPushButton::clicked, this,
            [this] { controller.ResetObjectsToGround(); });
    connect(scripts, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!refreshing && row >= 0)
            controller.ScriptChosen(row);
    });
    connect(newScript, &QPushButton::clicked, this, [this] { controller.NewScript(); });
    // With no script selected the controller is still called, with -1.
    connect(deleteScript, &QPushButton::clicked, this,
            [this] { controller.DeleteScript(SelectedRow(scripts)); });
    connect(actions, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!refreshing && item)
            controller.EditAction(actions->row(item));
    });
    // Follows the selection and not the current row, so a cleared selection is reported too, as
    // -1. The scripts list above reports only rows from 0 up.
    connect(actions, &QListWidget::itemSelectionChanged, this, [this] {
        if (!refreshing)
            controller.ActionSelected(SelectedRow(actions));
    });
    connect(newAction, &QPushButton::clicked, this, [this] { controller.NewAction(); });
    connect(deleteAction, &QPushButton::clicked, this,
            [this] { controller.DeleteAction(SelectedRow(actions)); });
    // A real change only: choosing the family already shown again would start the texture
    // map afresh for nothing.
    connect(families, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing)
            controller.FamilyChosen(index);
    });
    for (TextureButton* button : textures) {
        const int index = button->Index();
        connect(button, &QAbstractButton::clicked, this,
                [this, index] { controller.TexturePressed(index); });
    }
    // Typing "12" gives 12: the text is taken when its editing ends.
    connect(brushField, &QLineEdit::editingFinished, this, [this] { TakeBrushText(); });
    connect(grow, &QPushButton::clicked, this, [this] {
        // The typed text is taken first so that the step starts from it: with 3 in the model and
        // 12 just typed, + asks for growth after 12 has been handed over, not from 3.
        TakeBrushText();
        ShowBrush(controller.GrowBrush());
    });
    connect(shrink, &QPushButton::clicked, this, [this] {
        TakeBrushText();
        ShowBrush(controller.ShrinkBrush());
    });
    brushField->installEventFilter(this);
    // The viewports are watched as well as the widgets, because mouse presses in a scroll area
    // arrive at its viewport while the focus goes to the widget itself.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{tree, tree->viewport(), scripts, scripts->viewport(),
                                         actions, actions->viewport(), families})
        widget->installEventFilter(this);
}

void ToolPanelWidget::TakeBrushText() {
    // The comparison is by text, so "012" still goes to the controller when the size is 12, and
    // ShowBrush then replaces it with the size returned. Without a model there is no size to
    // compare with or to change.
    if (refreshing || !model || brushField->text() == QString::number(model->BrushSize()))
        return;
    ShowBrush(controller.BrushTextChanged(brushField->text().toStdString()));
}

bool ToolPanelWidget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == brushField && type == QEvent::KeyPress) {
        // + and - in the field end the typing and step the size, as the buttons do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Plus || key == Qt::Key_Minus) {
            TakeBrushText();
            ShowBrush(key == Qt::Key_Plus ? controller.GrowBrush() : controller.ShrinkBrush());
            // Consumes the key, so the sign is not typed into the field.
            return true;
        }
    }
    // Only the two lists claim an area of their own; the tree, the family chooser and the brush
    // field count as work in the map. The event is merely observed and still reaches its widget.
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
        if (watched == actions || watched == actions->viewport())
            controller.WorkIn(WorkArea::Actions);
        else if (watched == scripts || watched == scripts->viewport())
            controller.WorkIn(WorkArea::Scripts);
        else
            controller.WorkIn(WorkArea::Map);
    }
    return QDockWidget::eventFilter(watched, event);
}

void ToolPanelWidget::SaveWidth() const {
    // A hidden panel leaves the stored width untouched, so this has to run before hide(). The
    // default QSettings uses the organization and application names that StartEditor sets before
    // it creates the window.
    if (isVisible())
        QSettings().setValue(kWidthSetting, width());
}

int ToolPanelWidget::SavedWidth() {
    // 0 means that no width is stored; a stored value that is not a number gives 0 as well.
    return QSettings().value(kWidthSetting, 0).toInt();
}

TextureButton* ToolPanelWidget::Texture(int index) const {
    return index >= 0 && index < kTextureButtonCount ? textures[std::size_t(index)] : nullptr;
}

bool ToolPanelWidget::Attach(ToolPanelModel& panelModel) {
    // Only the address is kept, so the model has to stay alive until Detach. The view is looked up
    // now: if state.view is not a MapViewController at this point, the panel is shown but no
    // painter is set.
    model = &panelModel;
    if (auto* view = dynamic_cast<MapViewController*>(state.view))
        view->SetToolPanelPainter([this](ToolPanelModel& shown, const OverviewFrame& frame) {
            PaintPictures(shown, frame);
        });
    show();
    // Needs the main window as direct parent. Without a stored width the layout's own choice
    // stands.
    if (auto* window = qobject_cast<QMainWindow*>(parentWidget()); window && SavedWidth() > 0)
        window->resizeDocks({this}, {SavedWidth()}, Qt::Horizontal);
    Refresh();
    return true;
}

void ToolPanelWidget::Detach() {
    // Comes first, while the panel can still be visible.
    SaveWidth();
    if (auto* view = dynamic_cast<MapViewController*>(state.view))
        view->SetToolPanelPainter({});
    // From here on NodeOf, ItemFor, TakeBrushText and Refresh return early, and the guard keeps
    // the clearing below from reaching the controller as choices.
    model = nullptr;
    Guard guard(refreshing);
    tree->clear();
    scripts->clear();
    actions->clear();
    families->clear();
    brushField->clear();
    for (TextureButton* button : textures)
        button->SetPicture(QImage());
    overview->clear();
    hide();
}

void ToolPanelWidget::Refresh() {
    if (!model)
        return;
    RefreshTree();
    RefreshLists();
    ShowBrush(model->BrushSize());
}

void ToolPanelWidget::RefreshTree() {
    Guard guard(refreshing);
    const auto& roots = model->Tree().Roots();
    // The tree is rebuilt only when some text or count differs, because new items start collapsed
    // and the expanded branches would be lost.
    bool same = std::size_t(tree->topLevelItemCount()) == roots.size();
    for (std::size_t i = 0; same && i < roots.size(); ++i)
        same = Shows(*tree->topLevelItem(int(i)), *roots[i]);
    if (!same) {
        tree->clear();
        for (const auto& root : roots)
            tree->addTopLevelItem(ItemOf(*root));
    }
    // Looked up after the rebuild, since clear() deletes the old items.
    QTreeWidgetItem* selected = ItemFor(model->SelectedTreeItem());
    // In Qt an item can be current without being selected, so both states are checked.
    if (selected != tree->currentItem() || (selected && !selected->isSelected())) {
        tree->setCurrentItem(selected);
        if (!selected)
            tree->clearSelection();
    }
}

void ToolPanelWidget::RefreshLists() {
    Guard guard(refreshing);
    ShowLines(*scripts, model->ScriptNames());
    const int script = model->SelectedScript();
    // setCurrentRow also selects the row. A negative index stands for no script; the highlight is
    // then cleared separately.
    if (scripts->currentRow() != script || script < 0)
        scripts->setCurrentRow(script);
    if (script < 0)
        scripts->clearSelection();
    ShowLines(*actions, model->ActionLines());
    const int action = model->SelectedAction();
    // Compares the selected row, since a row can stay current after its selection is cleared. When
    // the selection already matches, nothing scrolls, so a refresh does not pull the list away
    // from where it was left.
    if (SelectedRow(actions) != action) {
        actions->setCurrentRow(action);
        if (action < 0)
            actions->clearSelection();
        else if (QListWidgetItem* item = actions->item(action))
            actions->scrollToItem(item);
    }

    const std::vector<std::string>& names = model->Families();
    bool same = std::size_t(families->count()) == names.size();
    for (std::size_t i = 0; same && i < names.size(); ++i)
        same = families->itemText(int(i)) == Text(names[i]);
    if (!same) {
        families->clear();
        for (const std::string& name : names)
            families->addItem(Text(name));
    }
    // Done whether or not the names were rebuilt: after clear() the first name added becomes
    // current by itself. The guard keeps these index changes from reaching FamilyChosen.
    families->setCurrentIndex(model->SelectedFamily());
}

void ToolPanelWidget::ShowBrush(int size) {
    const QString text = QString::number(size);
    // Equal text is left alone because setText moves the cursor to the end and drops the text
    // selection.
    if (brushField->text() != text) {
        Guard guard(refreshing);
        brushField->setText(text);
    }
}

int ToolPanelWidget::SelectedRow(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // If row 2 is current but not selected, the result is -1 and not 2.
    return item && item->isSelected() ? list->row(item) : -1;
}

const ObjectTreeNode* ToolPanelWidget::NodeOf(QTreeWidgetItem* item) const {
    if (!model || !item)
        return nullptr;
    std::vector<int> path;
    // Climbs from the item to its root, inserting at the front, so the path reads from the root
    // down: the third child of the second root gives {1, 2}.
    for (QTreeWidgetItem* at = item; at; at = at->parent())
        path.insert(path.begin(),
                    at->parent() ? at->parent()->indexOfChild(at) : tree->indexOfTopLevelItem(at));
    const auto* level = &model->Tree().Roots();
    const ObjectTreeNode* node = nullptr;
    for (int index : path) {
        // The model may have changed since the last refresh, so each index is checked against the
        // level as it is now.
        if (index < 0 || std::size_t(index) >= level->size())
            return nullptr;
        // The node stays the model's property; the pointer is good only as long as the model keeps
        // that node.
        node = (*level)[std::size_t(index)].get();
        level = &node->children;
    }
    // A tree that no longer shows the model names nothing.
    return node && Text(node->text) == item->text(0) ? node : nullptr;
}

QTreeWidgetItem* ToolPanelWidget::ItemFor(const ObjectTreeNode* node) const {
    if (!model || !node)
        return nullptr;
    std::vector<int> path;
    // The reverse of NodeOf: finds the node's place among its siblings, then its parent's, up to a
    // root.
    for (const ObjectTreeNode* at = node; at; at = at->parent) {
        const auto& siblings = at->parent ? at->parent->children : model->Tree().Roots();
        int index = -1;
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == at)
                index = int(i);
        // Not listed under its parent or among the roots, so the node is not part of this model's
        // tree.
        if (index < 0)
            return nullptr;
        path.insert(path.begin(), index);
    }
    QTreeWidgetItem* item = nullptr;
    for (int index : path) {
        // Both calls give null for an index past the end. Texts are not compared here, so the tree
        // has to mirror the model already, as it does when RefreshTree calls this.
        item = item ? item->child(index) : tree->topLevelItem(index);
        if (!item)
            return nullptr;
    }
    return item;
}

// Runs when the view calls the painter set in Attach, and draws from the model passed in, not from
// the member.
void ToolPanelWidget::PaintPictures(ToolPanelModel& shown, const OverviewFrame& view) {
    for (TextureButton* button : textures) {
        std::unique_ptr<Bitmap16> picture = Bitmap16::Create(button->width(), button->height());
        // A bitmap that could not be made or a preview that was not drawn blanks the button, so no
        // earlier picture lingers.
        if (picture && shown.DrawTexturePreview(button->Index(), *picture))
            button->SetPicture(ImageOfBitmap(*picture));
        else
            button->SetPicture(QImage());
    }
    // Unlike the buttons, the overview keeps its earlier picture when no bitmap can be made.
    if (std::unique_ptr<Bitmap16> picture =
            Bitmap16::Create(overview->width(), overview->height())) {
        shown.DrawOverview(*picture, view);
        overview->setPixmap(QPixmap::fromImage(ImageOfBitmap(*picture)));
    }
}

} // namespace moxel
