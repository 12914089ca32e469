#include "masters/frmRecoCat.h"

#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtFormControls.h"
#include "core/Notice.h"
#include "masters/RecoveryCategories.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmRecoCat");

void SetUpLists(QTableWidget* list, const QStringList& headings, const QList<int>& widths)
{
    list->setProperty("Kind", QStringLiteral("VSFlexGrid"));
    list->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths[i]);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font = list->font();
    font.setPointSize(15);
    list->setFont(font);
    list->setMinimumHeight(220);
}

} // namespace

frmRecoCat::frmRecoCat(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{

    m_form = screenForm(session, this, kScreen, QStringLiteral("Set Recovery Catagorie "), {
        {.name = "cboLoanType", .kind = FieldKind::Combo, .caption = "Loan Type", .label = "lblLoanType"},
        {.name = "VSFlexGrid1", .kind = FieldKind::Grid, .width = 2},
        {.name = "cboCat_Name", .kind = FieldKind::Combo, .caption = "Catagorie", .label = "lblCat_Name"},
        {.name = "VSFlexGrid2", .kind = FieldKind::Grid, .width = 1},
        {.name = "cmdAdd", .kind = FieldKind::Button, .caption = "Add Into List"},
        {.name = "cmdRemove", .kind = FieldKind::Button, .caption = "Remove From List"},
        {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
    }, ButtonBar::Right);

    auto* loans = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    auto* categories = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    SetUpLists(loans, {QStringLiteral("Lno"), QStringLiteral("Name")}, {59, 192});
    SetUpLists(categories, {QStringLiteral("Description")}, {222});
    auto* category = m_form->get<QComboBox>(QStringLiteral("cboCat_Name"));
    SayWhereListIsFilled(category, MasterList::References);
    category->setEditable(true);
    category->lineEdit()->setMaxLength(50);
    category->lineEdit()->installEventFilter(this);

    guarded(m_session, kScreen, QStringLiteral("Load"), [&] {
        auto* types = m_form->get<QComboBox>(QStringLiteral("cboLoanType"));
        SayWhereListIsFilled(types, MasterList::LoanTypes);
        types->addItems(loanTypeNames(m_session.db()));
        types->setCurrentIndex(-1);
        category->addItems(referenceNames(m_session.db()));
        category->setCurrentIndex(-1);
        category->clearEditText();
    });

    connect(m_form->get<QComboBox>(QStringLiteral("cboLoanType")), &QComboBox::activated, this,
            [this] { guarded(m_session, kScreen, QStringLiteral("Loan Type"), [this] { fillLoans(); }); });
    connect(loans, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row != previous)
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [this] { ShowLoanCategories(); });
    });
    // A category chosen in the list goes into the box, for Remove.
    connect(categories, &QTableWidget::currentCellChanged, this, [this, categories, category](int row) {
        QTableWidgetItem* item = row >= 0 ? categories->item(row, 0) : nullptr;
        category->setEditText(item ? item->text() : QString());
    });
    m_form->onClick(QStringLiteral("cmdAdd"),
                    [this] { guarded(m_session, kScreen, QStringLiteral("Add"), [this] { addCategory(); }); });
    m_form->onClick(QStringLiteral("cmdRemove"),
                    [this] { guarded(m_session, kScreen, QStringLiteral("Remove"), [this] { removeCategory(); }); });
    m_form->onClick(QStringLiteral("cmdExit"), [this] { exitScreen(); });
}

void frmRecoCat::exitScreen()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

frmRecoCat::~frmRecoCat()
{
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        child->disconnect(this);
    }
}

QString frmRecoCat::currentLoan() const
{
    auto* loans = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    const QTableWidgetItem* item = loans->currentRow() >= 0 ? loans->item(loans->currentRow(), 0) : nullptr;
    return item ? item->text() : QString();
}

void frmRecoCat::fillLoans()
{
    auto* loans = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid1"));
    const QList<CategoryLoan> open =
        openLoansOfType(m_session.db(), m_form->text(QStringLiteral("cboLoanType")));
    {
        const QSignalBlocker quiet(loans);
        loans->clearContents();
        loans->setRowCount(int(open.size()));
        for (int i = 0; i < open.size(); ++i) {
            loans->setItem(i, 0, new QTableWidgetItem(open[i].lno));
            loans->setItem(i, 1, new QTableWidgetItem(open[i].memberName));
        }
        loans->setCurrentCell(-1, -1);
    }
    ShowLoanCategories();
}

void frmRecoCat::ShowLoanCategories()
{
    auto* categories = m_form->get<QTableWidget>(QStringLiteral("VSFlexGrid2"));
    const QString lno = currentLoan();
    const QStringList linked = lno.isEmpty() ? QStringList() : categoriesOfLoan(m_session.db(), lno);
    {
        const QSignalBlocker quiet(categories);
        categories->clearContents();
        categories->setRowCount(int(linked.size()));
        for (int i = 0; i < linked.size(); ++i)
            categories->setItem(i, 0, new QTableWidgetItem(linked[i]));
        categories->setCurrentCell(-1, -1);
    }
    m_form->get<QComboBox>(QStringLiteral("cboCat_Name"))->setEditText(QString());
}

void frmRecoCat::addCategory()
{
    const QString category = m_form->text(QStringLiteral("cboCat_Name"));
    if (category.isEmpty())
        return;
    const QString lno = currentLoan();
    if (lno.isEmpty()) {
        Notice(m_session, windowTitle(), QStringLiteral("Choose the loan in the list first."));
        return;
    }
    switch (linkCategory(m_session.db(), lno, category)) {
    case LinkResult::Linked:
        break;
    case LinkResult::AlreadyLinked:
        Notice(m_session, QStringLiteral("Error"),
               QStringLiteral("Catagorie already exist in this Loan, Select some another"), MessageIcon::Critical);
        break;
    case LinkResult::NoSuchLoan:
        Notice(m_session, windowTitle(), QStringLiteral("The loan %1 is not in the loan master.").arg(lno));
        break;
    }
    ShowLoanCategories();
}

void frmRecoCat::removeCategory()
{
    if (Notice(m_session, QStringLiteral("Confirmation"),
               QStringLiteral("Are you sure to Remove link for selected catagorie"), MessageIcon::Question,
               MessageButtons::YesNo)
        != Answer::Yes) {
        ShowLoanCategories();
        return;
    }
    const QString lno = currentLoan();
    const QString category = m_form->text(QStringLiteral("cboCat_Name"));
    if (!lno.isEmpty() && !category.isEmpty())
        unlinkCategory(m_session.db(), lno, category);
    ShowLoanCategories();
}

bool frmRecoCat::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+Alt with a letter types the Gujarati font's character into the
    // category box.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && (k->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::AltModifier)
            && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
            if (event->type() == QEvent::KeyRelease && !k->isAutoRepeat())
                guarded(m_session, kScreen, QStringLiteral("Form Up"),
                        [&] { ApplyGujaratiKey(m_session, *edit, k->key()); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRecoCat::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        exitScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

QWidget* openfrmRecoCat(Session& session, QWidget* parent)
{
    return new frmRecoCat(session, parent);
}

} // namespace kovira
