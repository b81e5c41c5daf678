#pragma once

#include <QHash>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

// The cell editors of a list page's grid, chosen by field name: spin editors (a range; every click on their arrows
// hands the value over and tells the page), a nullable number (an empty cell is null), and a read-only text with a
// button whose dialog edits the row, and a drop-down list of texts that stores the chosen index. Other fields get the
// usual editors; check boxes are the model's, drawn in the cell's colours.
class ListPageDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit ListPageDelegate(QObject* parent = nullptr);

    // A spin editor named `editorName`; `stepped` runs after each arrow step has been handed to the model.
    void addSpinField(const QString& fieldName, const QString& editorName, int minimum, int maximum,
                      std::function<void()> stepped);
    void addNullableNumberField(const QString& fieldName);
    // A drop-down list named `editorName` of texts that stores the chosen text's index.
    void addChoiceField(const QString& fieldName, const QString& editorName, const QStringList& texts);
    // A read-only text with a button named `editorName`; the button runs `edit` with the cell, which answers the new
    // text of the cell (or the old one when nothing changed).
    void addDialogField(const QString& fieldName, const QString& editorName,
                        std::function<QString(const QModelIndex&)> edit);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    enum class Kind { Spin, NullableNumber, Dialog, Choice };
    struct Field {
        Kind kind = Kind::Spin;
        QString editorName;
        int minimum = 0;
        int maximum = 0;
        std::function<void()> stepped;
        std::function<QString(const QModelIndex&)> edit;
        QStringList texts;
    };
    const Field* fieldOf(const QModelIndex& index) const;

    QHash<QString, Field> fields;
};
