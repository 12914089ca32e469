#include "admin/frmArrangeFirm.h"

#include "admin/Offices.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <climits>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmArrangeFirm");
const QString kTitle = QStringLiteral("Arrange Firm");
constexpr int kStored = Qt::UserRole;  // the place as stored, on the Sr.No. cell

} // namespace

frmArrangeFirm::frmArrangeFirm(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("dgBalanceSheet"));
    m_grid->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Sr.No."), QStringLiteral("Office ID"), QStringLiteral("Name")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(1, 90);
    m_grid->setMinimumSize(480, 300);
    auto* ok = dialogButton(this, "cmdOk", QStringLiteral("OK"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(ok, 0, Qt::AlignRight);

    guarded(m_session, kScreen, QStringLiteral("Load"), [this] { fill(); });
    ApplyLanguage(m_session, *this);

    // A changed row is written as the clerk moves to another row.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (m_moving || row == previous || previous < 0)
            return;
        if (!saveRow(previous)) {
            m_moving = true;
            m_grid->setCurrentCell(previous, 0);
            m_moving = false;
        }
    });
    connect(ok, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
}

void frmArrangeFirm::fill()
{
    const QList<OfficeOrderRow> offices = OfficesInOrder(m_session.db());
    const QSignalBlocker quiet(m_grid);
    m_grid->setRowCount(int(offices.size()));
    for (int r = 0; r < offices.size(); ++r) {
        const OfficeOrderRow& o = offices[r];
        auto* place = new QTableWidgetItem(o.OrderID.isNull() ? QString() : QString::number(o.OrderID.toLongLong()));
        place->setData(kStored, place->text());
        m_grid->setItem(r, 0, place);
        for (int c = 1; c <= 2; ++c) {
            auto* item = new QTableWidgetItem(c == 1 ? o.OfficeID : o.Name);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grid->setItem(r, c, item);
        }
    }
}

bool frmArrangeFirm::saveRow(int row)
{
    QTableWidgetItem* place = m_grid->item(row, 0);
    QTableWidgetItem* id = m_grid->item(row, 1);
    if (!place || !id)
        return true;
    const QString typed = place->text().trimmed();
    if (typed == place->data(kStored).toString())
        return true;
    const std::optional<qint64> number = parseTypedInteger(typed);
    if (!number || *number < INT_MIN || *number > INT_MAX) {
        screens::tell(m_session, QStringLiteral("\"%1\" is not a whole number. Type the office's place as a whole number.")
                                     .arg(typed),
                      kTitle, MessageIcon::Warning);
        return false;
    }
    const QVariant value = typed.isEmpty() ? QVariant() : QVariant(int(*number));
    const bool saved = screens::runCommand(m_session, kScreen, QStringLiteral("Update"), [&] {
        SetOfficeOrder(m_session.db(), id->text(), value);
    });
    if (saved)
        place->setData(kStored, typed);
    return saved;
}

void frmArrangeFirm::cmdOk_Click()
{
    if (m_grid->currentRow() >= 0) {
        // A cell still being typed in is taken first.
        if (QWidget* editor = m_grid->focusWidget(); editor && editor != m_grid)
            m_grid->setFocus();
        if (!saveRow(m_grid->currentRow()))
            return;
    }
    screens::closeScreen(this);
}

void frmArrangeFirm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdOk_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kovira
