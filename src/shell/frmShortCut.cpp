#include "shell/frmShortCut.h"

#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "shell/ShortcutBar.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

constexpr int kTwipsPerPixel = 15;

// The "Open Form" column offers its fixed list in a drop-down.
class ChoiceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        combo->addItems(shortcutSetupChoices());
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        combo->setCurrentIndex(static_cast<int>(shortcutSetupChoices().indexOf(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

frmShortCut::frmShortCut(Session& session, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmShortCut"));
    setWindowTitle(QStringLiteral("Shortcut bar Setup"));

    VSFlexGrid1 = new QTableWidget(20, 3, this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    VSFlexGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Code"), QStringLiteral("Caption"), QStringLiteral("Open Form")});
    VSFlexGrid1->verticalHeader()->hide();
    VSFlexGrid1->setFont(QFont(QStringLiteral("Verdana"), 9));
    const int widths[] = {750, 2505, 3495};
    for (int c = 0; c < 3; ++c)
        VSFlexGrid1->setColumnWidth(c, widths[c] / kTwipsPerPixel);
    VSFlexGrid1->setItemDelegateForColumn(2, new ChoiceDelegate(VSFlexGrid1));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(VSFlexGrid1);
    resize((750 + 2505 + 3495) / kTwipsPerPixel + 40, 360);

    ApplyLanguage(session, *this);
}

QWidget* openfrmShortCut(Session& session, QWidget* parent)
{
    return new frmShortCut(session, parent);
}

} // namespace kovira
