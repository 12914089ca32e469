#include "masters/frmArrangeBalanceSheet.h"

#include "core/ErrorDisplay.h"
#include "forms/QtLanguage.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "core/Notice.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmArrangeBalanceSheet");

} // namespace

frmArrangeBalanceSheet::frmArrangeBalanceSheet(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(QStringLiteral("Arrange Balance Sheet Head"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("VSFlexGrid1"));
    // The localisation leaves this grid's headings as they are.
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Nos"), QStringLiteral("Head Name")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setFont(QFont(QStringLiteral("Verdana"), 8));
    m_grid->setColumnWidth(0, 42);
    m_grid->setColumnWidth(1, 300);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_grid);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    layout->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    guarded(m_session, kScreen, QStringLiteral("Load"), [this] { ApplyLanguage(m_session, *this); });
    guarded(m_session, kScreen, QStringLiteral("Load"), [this] { fill(); });
    connect(m_grid, &QTableWidget::itemChanged, this, &frmArrangeBalanceSheet::numberEdited);
    resize(420, 480);
}

void frmArrangeBalanceSheet::fill()
{
    m_filling = true;
    // Heads not yet arranged come first, on either engine.
    QSqlQuery q = m_session.db().query(QStringLiteral(
        "SELECT Name, SrNo FROM Acc_Mast ORDER BY CASE WHEN SrNo IS NULL THEN 0 ELSE 1 END, SrNo, Name"));
    int row = 0;
    while (q.next()) {
        m_grid->setRowCount(row + 1);
        auto* number = new QTableWidgetItem(q.value(1).isNull() ? QString() : q.value(1).toString());
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* name = new QTableWidgetItem(q.value(0).toString());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_grid->setItem(row, 0, number);
        m_grid->setItem(row, 1, name);
        ++row;
    }
    m_filling = false;
}

void frmArrangeBalanceSheet::numberEdited(QTableWidgetItem* item)
{
    if (m_filling || !item || item->column() != 0)
        return;
    QTableWidgetItem* nameItem = m_grid->item(item->row(), 1);
    if (!nameItem)
        return;
    const QString head = nameItem->text();
    const QString typed = item->text().trimmed();
    const auto number = parseTypedInteger(typed);
    if (typed.isEmpty() || !number || *number < 0 || *number > 2147483647) {
        // Nothing is written; the cell shows the stored number again.
        Notice(m_session, windowTitle(), QStringLiteral("\"%1\" is not a number. Type the position of the head "
                                                        "as a whole number.").arg(item->text()));
        const QVariant stored =
            m_session.db().scalar(QStringLiteral("SELECT SrNo FROM Acc_Mast WHERE Name = ?"), {head});
        m_filling = true;
        item->setText(stored.isNull() ? QString() : stored.toString());
        m_filling = false;
        return;
    }
    guarded(m_session, kScreen, QStringLiteral("Edit"), [&] {
        m_session.db().exec(QStringLiteral("UPDATE Acc_Mast SET SrNo = ? WHERE Name = ?"), {*number, head});
    });
}

frmAccountHeadShow::frmAccountHeadShow(Session& session, std::function<void(const QString&)> chosen,
                                       QWidget* parent)
    : QWidget(parent), m_session(session), m_chosen(std::move(chosen))
{
    setObjectName(QStringLiteral("frmAccountHeadShow"));
    setWindowTitle(QStringLiteral("Account Head"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    m_list = new QComboBox(frame);
    m_list->setObjectName(QStringLiteral("cboAccountHead"));
    m_list->setEditable(true);
    inner->addWidget(m_list);
    layout->addWidget(frame);
    m_list->installEventFilter(this);
    if (m_list->lineEdit())
        m_list->lineEdit()->installEventFilter(this);

    guarded(m_session, objectName(), QStringLiteral("Load"), [this] {
        QSqlQuery q = m_session.db().query(QStringLiteral("select Name from Acc_mast Order by Name"));
        while (q.next())
            m_list->addItem(q.value(0).toString());
    });
    guarded(m_session, objectName(), QStringLiteral("Load"), [this] { ApplyLanguage(m_session, *this); });
}

void frmAccountHeadShow::pick()
{
    if (m_chosen)
        m_chosen(m_list->currentText());
    close();
}

bool frmAccountHeadShow::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        pick();
        return true;
    }
    return false;
}

QWidget* openfrmArrangeBalanceSheet(Session& session, QWidget* parent)
{
    return new frmArrangeBalanceSheet(session, parent);
}

} // namespace kovira
