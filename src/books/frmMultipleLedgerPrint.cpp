#include "books/frmMultipleLedgerPrint.h"

#include "books/PersonalLedger.h"
#include "core/Dialogs.h"
#include "core/ErrorDisplay.h"
#include "core/Session.h"
#include "ledger/AccountNo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmMultipleLedgerPrint");

} // namespace

frmMultipleLedgerPrint::frmMultipleLedgerPrint(Session& session, QWidget* parent) : QtLedgerScreen(session, parent)
{
    buildForm(kScreen, QStringLiteral("Multiple Ledger Print"),
              {
                  {.name = "Combo2", .kind = FieldKind::Combo, .caption = "Print Type", .label = "Label2"},
                  {.name = "Combo1", .kind = FieldKind::Combo},
                  {.name = "txtFromNo", .kind = FieldKind::Text, .caption = "From No", .width = 6, .tag = "1",
                   .label = "lblFromNo"},
                  {.name = "txtToNo", .kind = FieldKind::Text, .caption = "UpTo No", .width = 6, .tag = "1",
                   .label = "lblToNo"},
                  {.name = "fraPeriod", .kind = FieldKind::Frame, .width = 4},
                  {.name = "txtLedgerPerPage", .kind = FieldKind::Text, .caption = "Ledger / Page", .width = 2,
                   .label = "Label1"},
                  {.name = "Check1", .kind = FieldKind::Check, .caption = "Do not Print Closed Accounts"},
                  {.name = "lblAcNo", .kind = FieldKind::Label, .caption = "From No"},
                  {.name = "ProgressBar1", .kind = FieldKind::Progress},
                  {.name = "cmdPrint", .kind = FieldKind::Button, .caption = "Print"},
                  {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
              },
              QStringLiteral("fraPeriod"), ButtonBar::Right);
    move(0, 0);

    m_kinds = m_form->get<QComboBox>(QStringLiteral("Combo2"));
    m_kinds->setFont(QFont(QStringLiteral("Verdana")));
    m_codes = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    m_codes->setVisible(false);
    for (const MultiLedgerKind& k : multiLedgerKinds()) {
        m_kinds->addItem(k.caption);
        m_codes->addItem(k.code);
    }
    m_kinds->setCurrentIndex(0);
    m_form->setText(QStringLiteral("txtLedgerPerPage"), QStringLiteral("2"));
    for (const char* box : {"txtFromNo", "txtToNo"}) {
        auto* e = m_form->get<QLineEdit>(QString::fromLatin1(box));
        e->setFont(session.Font1);
        connect(e, &QLineEdit::editingFinished, this, [this, box] { padNumber(box); });
    }
    auto* progressLabel = m_form->get<QLabel>(QStringLiteral("lblAcNo"));
    progressLabel->setStyleSheet(QStringLiteral("color: red"));
    progressLabel->setVisible(false);
    m_form->widget(QStringLiteral("ProgressBar1"))->setVisible(false);

    m_form->onClick(QStringLiteral("cmdPrint"), [this] { cmdPrint_Click(); });
    auto* cancel = m_form->get<QPushButton>(QStringLiteral("cmdCancel"));
    cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (!m_running)
            close();
    });
}

frmMultipleLedgerPrint::~frmMultipleLedgerPrint() = default;

void frmMultipleLedgerPrint::closeEvent(QCloseEvent* event)
{
    if (m_running)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void frmMultipleLedgerPrint::padNumber(const char* box)
{
    guarded(m_session, kScreen, QStringLiteral("Validate"), [&] {
        const QString name = QString::fromLatin1(box);
        m_form->setText(name, PadAccountNo(m_session, m_form->text(name), 6));
    });
}

void frmMultipleLedgerPrint::cmdPrint_Click()
{
    if (m_running)
        return;
    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    guarded(m_session, kScreen, QStringLiteral("Print"), [&] {
        m_codes->setCurrentIndex(m_kinds->currentIndex());
        const MultiLedgerKind* kind = multiLedgerKind(m_codes->currentText());
        if (!kind)
            return;
        MultiLedgerRequest request;
        request.code = kind->code;
        request.from = m_from->date();
        request.to = m_to->date();
        request.perPage = typedLedgersPerPage(m_session, m_form->text(QStringLiteral("txtLedgerPerPage")), windowTitle());
        if (!periodAccepted())
            return;
        const QList<MultiLedgerAccount> accounts = multiLedgerAccounts(
            m_session.db(), *kind, m_form->text(QStringLiteral("txtFromNo")), m_form->text(QStringLiteral("txtToNo")),
            m_form->get<QCheckBox>(QStringLiteral("Check1"))->isChecked(), request.to);
        if (!accounts.isEmpty())
            bar->setRange(0, int(accounts.size()));
        bar->setValue(0);

        PrintMultiLedger(request, accounts);
    });
}

void frmMultipleLedgerPrint::PrintMultiLedger(const MultiLedgerRequest& request,
                                              const QList<MultiLedgerAccount>& accounts)
{
    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    auto* label = m_form->get<QLabel>(QStringLiteral("lblAcNo"));
    auto* print = m_form->widget(QStringLiteral("cmdPrint"));
    auto* cancel = m_form->widget(QStringLiteral("cmdCancel"));
    // A second Print or Cancel waits for this run.
    m_running = true;
    print->setEnabled(false);
    cancel->setEnabled(false);
    bar->setVisible(true);
    label->setVisible(true);
    struct Restore {
        frmMultipleLedgerPrint* f;
        QWidget *bar, *label, *print, *cancel;
        ~Restore()
        {
            f->m_running = false;
            bar->setVisible(false);
            label->setVisible(false);
            print->setEnabled(true);
            cancel->setEnabled(true);
        }
    } restore{this, bar, label, print, cancel};
    const ReportRows rows = multiLedgerRows(m_session, request, accounts, [&](int done, const QString& acNo) {
        bar->setValue(done + 1);
        label->setText(acNo);
        QApplication::processEvents();
    });
    m_session.dlg().previewReport(multiLedgerReport(m_session, request, rows));
}

QWidget* openfrmMultipleLedgerPrint(Session& session, QWidget* parent)
{
    return new frmMultipleLedgerPrint(session, parent);
}

} // namespace kovira
