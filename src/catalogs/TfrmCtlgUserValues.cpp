/*
 * Edits the user-defined values on the data module's tblUserValues cursor. The detail panel has
 * name, default value, a per-character check box, a group of display options and a calculation
 * memo beside them. The constructor moves the detail panel and the grid panel of the base form
 * into a vertical splitter and binds every control to the cursor. It also widens grid columns to
 * their titles and reads the stored height of the upper part. setVisible applies that height once
 * at the first show, and the destructor stores the height again only if it was applied.
 */
#include "catalogs/TfrmCtlgUserValues.h"

#include "catalogs/DetailRows.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmHelp.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {
// The height of the upper part; the part's least height when none is stored.
const IniKey<int> kTopSize{QStringLiteral("CtlgUserValues"), QStringLiteral("TopSize")};
} // namespace

TfrmCtlgUserValues::TfrmCtlgUserValues(TDM1& dataModule, QWidget* parent) : TfrmAttributes(parent) {
    setObjectName(QStringLiteral("frmCtlgUserValues"));
    setWindowTitle(QStringLiteral("User-defined values"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The cursor is the data module's, shared with other users, so it is opened here only if
    // needed and never closed.
    TableCursor& values = *dataModule.tblUserValues;

    // Line edits always go on Panel3; check boxes take a parent because two of them belong to the
    // group box.
    auto lineEdit = [this](const char* name) {
        auto* edit = new QLineEdit(Panel3);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    auto checkBox = [](const QString& caption, const char* name, QWidget* parent) {
        auto* box = new QCheckBox(caption, parent);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    dbeName = lineEdit("dbeName");
    dbeDefaultValue = lineEdit("dbeDefaultValue");
    dbcbCustomizePerCharacter =
        checkBox(QStringLiteral("Customize per character?"), "dbcbCustomizePerCharacter", Panel3);
    GroupBox1 = new QGroupBox(QStringLiteral(" Display Options "), Panel3);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    dbeAbreviation = new QLineEdit(GroupBox1);
    dbeAbreviation->setObjectName(QStringLiteral("dbeAbreviation"));
    dbcbBox1 = checkBox(QStringLiteral("Box 1"), "dbcbBox1", GroupBox1);
    dbcbBox2 = checkBox(QStringLiteral("Box 2"), "dbcbBox2", GroupBox1);
    auto* options = new QGridLayout(GroupBox1);
    DetailRows::add(*options, QStringLiteral("Abreviation"), dbeAbreviation);
    // Each check box goes on a new row of its own, in column 1.
    options->addWidget(dbcbBox1, options->rowCount(), 1);
    options->addWidget(dbcbBox2, options->rowCount(), 1);
    dbmCALC = new QPlainTextEdit(Panel3);
    dbmCALC->setObjectName(QStringLiteral("dbmCALC"));
    dbmCALC->setTabChangesFocus(true);

    auto* fields = new QGridLayout;
    DetailRows::add(*fields, QStringLiteral("Name"), dbeName);
    DetailRows::add(*fields, QStringLiteral("Default Value"), dbeDefaultValue);
    fields->addWidget(dbcbCustomizePerCharacter, fields->rowCount(), 1);
    fields->addWidget(GroupBox1, fields->rowCount(), 0, 1, 2);
    // An empty stretching row at the bottom keeps the field rows packed at the top.
    fields->setRowStretch(fields->rowCount(), 1);
    auto* calculation = new QVBoxLayout;
    auto* calcLabel = new QLabel(QStringLiteral("Calculation:"), Panel3);
    calcLabel->setObjectName(QStringLiteral("lblCalculation"));
    calcLabel->setBuddy(dbmCALC);
    calculation->addWidget(calcLabel);
    calculation->addWidget(dbmCALC, 1);
    auto* panel = new QHBoxLayout(Panel3);
    panel->addLayout(fields, 1);
    // The calculation memo gets twice the width share of the fields column.
    panel->addLayout(calculation, 2);

    // The detail panel and the grid share a splitter, so the user sizes the detail area.
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    const int at = layout->indexOf(Panel3);
    layout->removeWidget(Panel3);
    layout->removeWidget(Panel4);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Panel4);
    // Extra height goes to the grid panel (index 1), not the details.
    Splitter1->setStretchFactor(1, 1);
    layout->insertWidget(at, Splitter1, 1);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Help"));
    Panel1->addWidget(SpeedButton1);
    ExplorerButton4 = new QToolButton(Panel1);
    ExplorerButton4->setObjectName(QStringLiteral("ExplorerButton4"));
    ExplorerButton4->setText(QStringLiteral("Exit"));
    Panel1->addWidget(ExplorerButton4);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmCtlgUserValues::SpeedButton1Click);
    connect(ExplorerButton4, &QToolButton::clicked, this, &TfrmCtlgUserValues::ExplorerButton4Click);

    if (!values.isOpen())
        values.open();
    FieldBinding::bind(dbeName, values, QStringLiteral("Name"));
    FieldBinding::bind(dbeDefaultValue, values, QStringLiteral("DefaultValue"));
    FieldBinding::bind(dbcbCustomizePerCharacter, values, QStringLiteral("CustomizePerCharacter"));
    FieldBinding::bind(dbeAbreviation, values, QStringLiteral("Abreviation"));
    FieldBinding::bind(dbcbBox1, values, QStringLiteral("Box1"));
    FieldBinding::bind(dbcbBox2, values, QStringLiteral("Box2"));
    FieldBinding::bind(dbmCALC, values, QStringLiteral("CALC"));
    // A data set already in place is kept; otherwise the grid gets these six columns.
    if (!dataSet())
        setDataSet(&values, {QStringLiteral("Name"), QStringLiteral("Abreviation"), QStringLiteral("DefaultValue"),
                             QStringLiteral("Box1"), QStringLiteral("Box2"), QStringLiteral("CustomizePerCharacter")});
    // Every title readable.
    for (int column = 0; column < gridModel()->columnCount(); ++column) {
        const QString title = gridModel()->headerData(column, Qt::Horizontal).toString();
        const int wanted = DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 24;
        DBGrid1->setColumnWidth(column, std::max(DBGrid1->columnWidth(column), wanted));
    }
    resize(720, 600);
    // When nothing is stored, the default is the detail panel's least useful height.
    topSize = kTopSize.read(IniFile::forBasePath(IniBasePath), Panel3->minimumSizeHint().height());
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmCtlgUserValues::~TfrmCtlgUserValues() {
    // A form never shown has no applied split, so its height is not written and the stored value
    // is kept.
    if (sized)
        kTopSize.write(IniFile::forBasePath(IniBasePath), Panel3->height());
}

void TfrmCtlgUserValues::setVisible(bool visible) {
    // The base call comes first so the splitter has its real height before it is divided.
    TfrmAttributes::setVisible(visible);
    if (visible && !sized) {
        sized = true;
        const int total = Splitter1->height() - Splitter1->handleWidth();
        // The stored height is clamped between the panel's least height and 40 pixels short of the
        // whole, for example, with a 500-pixel splitter and a 5-pixel handle the total is 495, a
        // stored 600 becomes 455, and the grid gets 40.
        const int top = std::clamp(topSize, Panel3->minimumSizeHint().height(), std::max(total - 40, 1));
        // The grid gets the rest, at least 1 pixel, so neither part is sized to zero.
        Splitter1->setSizes({top, std::max(total - top, 1)});
    }
}

void TfrmCtlgUserValues::SpeedButton1Click() {
    TfrmHelp::ShowWindowHelp(*this);
}
