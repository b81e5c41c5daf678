/*
 * Builds the "Manage Settings" window: a menu, a navigator toolbar, and a read-only grid of
 * setting names beside edits bound to the data module's settings table. The grid and the table's
 * current row follow each other in both directions: picking a grid row sets the record number, and
 * the model's currentRecordMoved signal moves the grid selection. The tech level combo is not
 * bound directly. A listener object redisplays it after row and state changes, and the user's pick
 * is written through techLevelChosen, with showingTechLevel suppressing the echo of the form's own
 * updates. done posts a pending edit before closing, and the destructor detaches the listener and
 * the navigator before saving the window placement.
 */
#include "catalogs/TfrmManageSettings.h"

#include "catalogs/TfrmRemoveBooks.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/RecordSetListener.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "datastore/ui/ComboListWidth.h"
#include "datastore/ui/FormPlacement.h"
#include "datastore/ui/RecordNavigator.h"
#include "pages/DialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The settings field that holds the tech level, and the length handed to TechLevelLines::levelOf.
const QString kTechLevelField = QStringLiteral("default_tl");
constexpr int kTechLevelLength = 10;

// Shows the tech level of the current row whenever the row or its state changes.
class TechLevelFollower final : public RecordSetListener {
public:
    // The listener registers itself on construction and unregisters in its destructor, so it must
    // not outlive the record set.
    TechLevelFollower(RecordSet& set, std::function<void()> show) : set(set), show(std::move(show)) {
        set.addListener(this);
    }
    ~TechLevelFollower() override { set.removeListener(this); }

private:
    // The "about to" hooks and rowChanged do nothing; only finished resets, inserts, removals,
    // state changes and row moves redisplay the tech level.
    void aboutToReset() override {}
    void resetDone() override { show(); }
    void aboutToInsert(int) override {}
    void insertDone() override { show(); }
    void aboutToRemove(int) override {}
    void removeDone() override { show(); }
    void rowChanged(int) override {}
    void stateChanged() override { show(); }
    void currentRowMoved(int) override { show(); }

    RecordSet& set;
    std::function<void()> show;
};

} // namespace

TfrmManageSettings::TfrmManageSettings(TDM1& dataModule, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      dm(dataModule), settings(*dataModule.tblSettings) {
    setObjectName(QStringLiteral("frmManageSettings"));
    setWindowTitle(QStringLiteral("Manage Settings"));

    // Menus: "&File" (only "E&xit" acts) and the hidden "&Tools".
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    // These four file items exist but are disabled, with no handlers.
    for (const auto& [name, caption] : {std::pair{"New1", "&New"}, std::pair{"Open1", "&Open"},
                                        std::pair{"Save1", "&Save"}, std::pair{"SaveAs1", "&Save As"}}) {
        QAction* item = file->addAction(QString::fromLatin1(caption));
        item->setObjectName(QString::fromLatin1(name));
        item->setEnabled(false);
    }
    file->addSeparator();
    Exit1 = file->addAction(QStringLiteral("E&xit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    // Exit accepts, which passes through done() and so posts a pending edit first.
    connect(Exit1, &QAction::triggered, this, &QDialog::accept);
    QMenu* tools = menuBar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1"));
    // Only the menu entry of "&Tools" is hidden; its actions still exist and Cleanup1 is connected
    // below.
    tools->menuAction()->setVisible(false);
    Cleanup1 = tools->addAction(QStringLiteral("&Cleanup"));
    Cleanup1->setObjectName(QStringLiteral("Cleanup1"));
    Transfer1 = tools->addAction(QStringLiteral("&Transfer"));
    Transfer1->setObjectName(QStringLiteral("Transfer1"));
    Transfer1->setEnabled(false);

    // Toolbar: the navigator, the hidden "Utilities" button with the same two items, and "Exit".
    DBNavigator1 = new RecordNavigator({RecordNavigator::First, RecordNavigator::Prior, RecordNavigator::Next,
                                        RecordNavigator::Last, RecordNavigator::Insert, RecordNavigator::Delete,
                                        RecordNavigator::Edit, RecordNavigator::Post, RecordNavigator::Cancel},
                                       this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    // The data module asks its own question before a setting goes.
    DBNavigator1->setConfirmDelete(false);
    // Before each navigator button acts, focus moves to the name edit; returning true lets the
    // action go ahead.
    DBNavigator1->setBeforeAction([this](RecordNavigator::Button) {
        edName->setFocus();
        return true;
    });
    btnUtilities = new QToolButton(this);
    btnUtilities->setObjectName(QStringLiteral("btnUtilities"));
    btnUtilities->setText(QStringLiteral("Utilities"));
    btnUtilities->setPopupMode(QToolButton::InstantPopup);
    auto* utilities = new QMenu(btnUtilities);
    Cleanup2 = utilities->addAction(QStringLiteral("&Cleanup"));
    Cleanup2->setObjectName(QStringLiteral("Cleanup2"));
    Transfer2 = utilities->addAction(QStringLiteral("&Transfer"));
    Transfer2->setObjectName(QStringLiteral("Transfer2"));
    Transfer2->setEnabled(false);
    btnUtilities->setMenu(utilities);
    btnUtilities->hide();
    btnExit = new QToolButton(this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setText(QStringLiteral("Exit"));
    btnExit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(btnExit, &QToolButton::clicked, this, &QDialog::accept);
    connect(Cleanup1, &QAction::triggered, this, &TfrmManageSettings::Cleanup1Click);
    connect(Cleanup2, &QAction::triggered, this, &TfrmManageSettings::Cleanup1Click);
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(DBNavigator1);
    toolbar->addWidget(btnUtilities);
    toolbar->addStretch(1);
    toolbar->addWidget(btnExit);

    // The grid of names (read-only, whole rows) and the fields of the current row.
    model = new RecordSetModel(settings, {QStringLiteral("name")}, this);
    model->setHeaderTitle(QStringLiteral("name"), QStringLiteral("Setting"));
    model->setReadOnly({QStringLiteral("name")});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // No edit triggers, so the grid never edits in place; changes go through the edits beside it.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Choosing a row in the grid makes it the current row (a pending edit is posted first, as a move does).
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Skips invalid indexes, updates made while the model is changing rows, the row
                // that is already current, and rows beyond recordCount.
                if (!current.isValid() || model->changingRows() || current.row() == model->currentModelRow() ||
                    current.row() >= settings.recordCount())
                    return;
                // setRecNo counts from 1, so grid row 0 is record 1.
                Services::runShowingErrors([&] { settings.setRecNo(current.row() + 1); });
            });
    connect(model, &RecordSetModel::currentRecordMoved, this, [this](int row) {
        if (row >= 0 && row != DBGrid1->currentIndex().row()) {
            // The new grid row equals the model's current row, so the selection handler above
            // returns without moving the table again.
            RecordSetModel::Following following(*model);
            DBGrid1->setCurrentIndex(model->index(row, 0));
        }
    });

    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    edDirectory = new QLineEdit(this);
    edDirectory->setObjectName(QStringLiteral("edDirectory"));
    memoDescription = new QPlainTextEdit(this);
    memoDescription->setObjectName(QStringLiteral("memoDescription"));
    cboTL = new QComboBox(this);
    cboTL->setObjectName(QStringLiteral("cboTL"));
    cboTL->setEditable(true);
    cboTL->setInsertPolicy(QComboBox::NoInsert);
    cboTL->addItems(TechLevelLines::lines());
    cboTL->setMaxVisibleItems(12);
    // The combo's popup list is widened to fit the tech level lines.
    ComboListWidth::fitToLines(*cboTL);
    FieldBinding::bind(edName, settings, QStringLiteral("name"));
    FieldBinding::bind(edDirectory, settings, QStringLiteral("directory"));
    FieldBinding::bind(memoDescription, settings, QStringLiteral("description"));
    // The tech level is stored as its number ("0" to "15", "16+"), chosen from the lines or typed.
    connect(cboTL, &QComboBox::textActivated, this, &TfrmManageSettings::techLevelChosen);
    // textEdited fires only for user typing, not for setEditText, so showTechLevel's own updates
    // do not come back through this connection.
    connect(cboTL->lineEdit(), &QLineEdit::textEdited, this, &TfrmManageSettings::techLevelChosen);
    // The follower is created after cboTL exists, because its callback writes into the combo.
    techLevelFollower = std::make_unique<TechLevelFollower>(settings, [this] { showTechLevel(); });

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Name:"), edName);
    fields->addRow(QStringLiteral("Directory:"), edDirectory);
    fields->addRow(QStringLiteral("Description:"), memoDescription);
    fields->addRow(QStringLiteral("Default TL:"), cboTL);
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("pnlDetails"));
    side->setLayout(fields);
    auto* split = new QHBoxLayout;
    split->addWidget(DBGrid1, 2);
    split->addWidget(side, 3);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(toolbar);
    layout->addLayout(split, 1);

    DBNavigator1->setRecordSet(&settings);
    // The combo and the grid are set once here, because no record event has fired yet.
    showTechLevel();
    if (model->currentModelRow() >= 0) {
        RecordSetModel::Following following(*model);
        DBGrid1->setCurrentIndex(model->index(model->currentModelRow(), 0));
    }
    resize(640, 400);
    // Centring comes first, so a saved placement, when present, overrides it.
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
}

TfrmManageSettings::~TfrmManageSettings() {
    // The follower and the navigator are detached first, so neither calls back into this form
    // while it is being torn down.
    techLevelFollower.reset();
    DBNavigator1->setRecordSet(nullptr);
    SaveFormPlacement(IniBasePath, this);
}

void TfrmManageSettings::done(int result) {
    // A row left in edit is not lost silently: it is posted, and a refused post keeps the window open.
    if (settings.isEditing()) {
        if (!Services::runShowingErrors([&] { settings.post(); }))
            return;
    }
    QDialog::done(result);
}

void TfrmManageSettings::showTechLevel() {
    showingTechLevel = true;
    // The row being edited counts as one more, so with recordCount 0 and an edit pending the field
    // is still read; with no rows and no edit the combo is blanked.
    cboTL->setEditText(settings.isOpen() && settings.recordCount() + (settings.isEditing() ? 1 : 0) > 0
                           ? settings.asString(kTechLevelField)
                           : QString());
    showingTechLevel = false;
}

void TfrmManageSettings::techLevelChosen(const QString& text) {
    // Ignores the signals caused by showTechLevel writing the combo itself.
    if (showingTechLevel)
        return;
    // Turns either a picked line or typed text into the stored level value.
    const QString level = TechLevelLines::levelOf(text, kTechLevelLength);
    Services::runShowingErrors([&] {
        // The row is put in edit only if it is not already editing, so an edit in progress keeps
        // its other changes.
        if (!settings.isEditing())
            settings.edit();
        settings.setValue(kTechLevelField, level);
    });
    // Redisplays the stored value, so the combo shows what was actually written, or the old value
    // when the write failed.
    showTechLevel();
}

void TfrmManageSettings::Cleanup1Click() {
    QStringList names;
    RecordSet& sources = *dm.tblSources;
    // Collects the name of every source row by index, in the table's current order.
    const int nameField = sources.fieldIndex(QStringLiteral("Name"));
    for (int row = 0; row < sources.recordCount(); ++row)
        names << sources.valueAt(row, nameField).toString();
    // Runs the cleanup dialog modally for the current setting's name.
    TfrmRemoveBooks cleanup(settings.asString(QStringLiteral("name")), names);
    cleanup.exec();
}
