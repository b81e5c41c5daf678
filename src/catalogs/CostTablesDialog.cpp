/*
 * Base dialog for the cost-table windows. The constructor lays an empty horizontal row for grids
 * above the OK, Reset and Cancel buttons. A derived constructor then calls addGrid for each grid
 * and finish last. finish sizes every grid and fixes the dialog to its layout, so it must run
 * after all grids are added.
 */
#include "catalogs/CostTablesDialog.h"

#include "catalogs/CostTableGrid.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CostTablesDialog::CostTablesDialog(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    // The custom hint keeps only the title and close button, with no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    grids = new QHBoxLayout;
    layout->addLayout(grids);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbOk = new QPushButton(QStringLiteral("OK"), this);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbReset = new QPushButton(QStringLiteral("&Reset"), this);
    bbReset->setObjectName(QStringLiteral("bbReset"));
    // Reset stays disabled and is connected to nothing.
    bbReset->setEnabled(false);
    bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    buttons->addWidget(bbOk);
    buttons->addWidget(bbReset);
    buttons->addWidget(bbCancel);
    layout->addLayout(buttons);
    connect(bbOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CostTableGrid* CostTablesDialog::addGrid(const QString& caption, const QString& objectName, int rows, int columns) {
    auto* column = new QVBoxLayout;
    auto* grid = new CostTableGrid(objectName, rows, columns, this);
    auto* label = new QLabel(caption, this);
    label->setBuddy(grid);
    column->addWidget(label);
    column->addWidget(grid);
    column->addStretch(1);
    // Each caption-and-grid column goes right of the earlier ones; the stretch below keeps the
    // grid at the top.
    grids->addLayout(column);
    return grid;
}

void CostTablesDialog::finish() {
    for (CostTableGrid* grid : findChildren<CostTableGrid*>())
        grid->fitToCells();
    // SetFixedSize makes the dialog take its layout's size, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreOnScreen(*this);
    ColorScheme::current().ApplyColorScheme(*this);
}
