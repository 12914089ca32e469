#include "recovery/frmVasulat.h"

#include "core/Messages.h"
#include "core/Notice.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "ledger/Validations.h"
#include "recovery/RecoveryGeneration.h"
#include "recovery/frmIDChange.h"
#include "recovery/frmVasuVMP.h"
#include "recovery/frmVasu_Arrange.h"
#include "recovery/frmVasulatBank.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmVasulat");
const QString kTitle = QStringLiteral("Vasulat Patrak");
const QString kDate = QStringLiteral("dd/MM/yyyy");
const char* kUtility[] = {"cmdGenerat", "cmdViewModify", "cmdSetup", "cmdIDChange", "cmdExit"};

} // namespace

frmVasulat::frmVasulat(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, kTitle,
        {
            {.name = "freGenerate", .kind = FieldKind::Frame, .width = 1},
            {.name = "dtpVasulDate", .kind = FieldKind::Date, .caption = "Generate Date", .label = "lblVasulDate",
             .in = "freGenerate"},
            {.name = "mskMonthName", .kind = FieldKind::Text, .caption = "Generate Month", .width = 7,
             .label = "Label2", .in = "freGenerate"},
            {.name = "dtpIntTDate", .kind = FieldKind::Date, .caption = "Interest Upto Date", .label = "lblIntDate",
             .in = "freGenerate"},
            {.name = "optID1", .kind = FieldKind::Option, .caption = "ID1", .column = "IdChoice", .in = "freGenerate",
             .code = "1"},
            {.name = "optID2", .kind = FieldKind::Option, .caption = "ID2", .column = "IdChoice", .in = "freGenerate",
             .code = "2"},
            {.name = "optAll", .kind = FieldKind::Check, .caption = "All", .in = "freGenerate"},
            {.name = "MSFlexGrid1", .kind = FieldKind::Grid, .width = 3, .in = "freGenerate"},
            {.name = "pbrGenerate", .kind = FieldKind::Progress, .in = "freGenerate"},
            {.name = "lblPercent", .kind = FieldKind::Label, .in = "freGenerate"},
            {.name = "pbrAll", .kind = FieldKind::Progress, .in = "freGenerate"},
            {.name = "lblAll", .kind = FieldKind::Label, .in = "freGenerate"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK", .in = "freGenerate"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel", .in = "freGenerate"},
            {.name = "cmdGenerat", .kind = FieldKind::Button, .caption = "Generat"},
            {.name = "cmdViewModify", .kind = FieldKind::Button, .caption = "Utility Box"},
            {.name = "cmdSetup", .kind = FieldKind::Button, .caption = "Setup"},
            {.name = "cmdIDChange", .kind = FieldKind::Button, .caption = "ID Change"},
            {.name = "cmdRegister", .kind = FieldKind::Button, .caption = "Register"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Right);
    move(0, 0);

    m_grid = m_form->get<QTableWidget>(QStringLiteral("MSFlexGrid1"));
    m_grid->setHorizontalHeaderLabels({QString(), QStringLiteral("ID"), QStringLiteral("Name")});
    m_grid->setColumnWidth(0, 450 / 15);
    m_grid->setColumnWidth(1, 650 / 15);
    m_grid->setColumnWidth(2, 5100 / 15);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->installEventFilter(this);
    screens::runCommand(session, kScreen, QStringLiteral("Load"), [&] {
        const QList<QSqlRecord> offices =
            session.db().records(QStringLiteral("SELECT OfficeID, Name FROM MMFirmms ORDER BY OrderID, OfficeID"));
        // One empty row after the offices, as the list has always shown.
        m_grid->setRowCount(int(offices.size()) + 1);
        for (int r = 0; r <= offices.size(); ++r) {
            const bool office = r < offices.size();
            auto* mark = new QTableWidgetItem();
            mark->setTextAlignment(Qt::AlignCenter);
            m_grid->setItem(r, 0, mark);
            m_grid->setItem(r, 1, new QTableWidgetItem(office ? offices[r].value(0).toString().trimmed() : QString()));
            m_grid->setItem(r, 2, new QTableWidgetItem(office ? offices[r].value(1).toString() : QString()));
        }
        if (session.isGujarati())
            m_form->widget(QStringLiteral("freGenerate"))->setFont(QFont(QStringLiteral("Own"), 12));
    });

    // The recovery date proposed is the working date, with its month and
    // the 10th of the next month.
    m_form->proposeWorkingDate({QStringLiteral("dtpVasulDate")});
    m_form->setText(QStringLiteral("mskMonthName"), RecoveryMonthOf(session.workingDay()));
    m_form->setText(QStringLiteral("dtpIntTDate"), InterestUptoFor(session.workingDay()).toString(kDate));

    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdGenerat"), &QPushButton::clicked, this, [this] { cmdGenerat_Click(); });
    connect(button("cmdCancel"), &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(button("cmdOK"), &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    auto opener = [this](const char* button, const QString& name, QWidget* (*open)(Session&, QWidget*)) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(button)), &QPushButton::clicked, this, [=, this] {
            screens::runCommand(m_session, kScreen, QString::fromLatin1(button),
                                [&] { showSingleScreen(this, name, [=, this] { return open(m_session, nullptr); }); });
        });
    };
    opener("cmdViewModify", QStringLiteral("frmVasuVMP"), &openfrmVasuVMP);
    opener("cmdSetup", QStringLiteral("frmVasu_Arrange"), &openfrmVasu_Arrange);
    opener("cmdIDChange", QStringLiteral("frmIDChange"), &openfrmIDChange);
    opener("cmdRegister", QStringLiteral("frmVasulatBank"), &openfrmVasulatBank);
    connect(m_form->get<QLineEdit>(QStringLiteral("dtpVasulDate")), &QLineEdit::editingFinished, this,
            [this] { dtpVasulDate_LostFocus(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleMark(row); });
    connect(m_form->get<QCheckBox>(QStringLiteral("optAll")), &QCheckBox::clicked, this, [this] { optAll_Click(); });
    showPanel(false);
}

frmVasulat::~frmVasulat()
{
    // A field's last focus-out, as the screen goes, reaches no handler.
    screens::disconnectChildren(this);
}

void frmVasulat::setUtilityButtons(bool enabled)
{
    for (const char* name : kUtility)
        m_form->widget(QString::fromLatin1(name))->setEnabled(enabled);
}

void frmVasulat::showPanel(bool shown)
{
    m_form->widget(QStringLiteral("freGenerate"))->setVisible(shown);
    for (const char* name : {"pbrGenerate", "lblPercent", "pbrAll", "lblAll"})
        m_form->widget(QString::fromLatin1(name))->setVisible(false);
    setUtilityButtons(!shown);
    adjustSize();
}

void frmVasulat::cmdGenerat_Click()
{
    showPanel(true);
}

void frmVasulat::cmdCancel_Click()
{
    if (!m_running)
        showPanel(false);
}

void frmVasulat::dtpVasulDate_LostFocus()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("dtpVasulDate_LostFocus"), [&] {
        bool empty = false;
        const auto d = parseTypedDate(m_form->text(QStringLiteral("dtpVasulDate")), &empty);
        if (!d || empty || !d->isValid())
            refuseWithNotice(m_session, kTitle, QStringLiteral("Enter the generate date as dd/mm/yyyy."));
        m_form->setText(QStringLiteral("mskMonthName"), RecoveryMonthOf(*d));
        m_form->setText(QStringLiteral("dtpIntTDate"), InterestUptoFor(*d).toString(kDate));
        if (!CheckDayOpen(m_session, *d, true)) {
            m_form->widget(QStringLiteral("dtpVasulDate"))->setFocus();
            return;
        }
        if (m_session.WorkingDate.isValid() && *d > m_session.WorkingDate) {
            ShowMessage(m_session, 43, MsgOk, QString(), 3);
            m_form->widget(QStringLiteral("dtpVasulDate"))->setFocus();
        }
    });
}

void frmVasulat::toggleMark(int row)
{
    const QTableWidgetItem* id = m_grid->item(row, 1);
    if (!id || id->text().isEmpty())
        return;
    QTableWidgetItem* mark = m_grid->item(row, 0);
    mark->setText(mark->text() == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
    QFont f(QStringLiteral("MS Sans Serif"), 8);
    f.setBold(true);
    mark->setFont(f);
    mark->setForeground(Qt::blue);
}

void frmVasulat::optAll_Click()
{
    const bool all = m_form->get<QCheckBox>(QStringLiteral("optAll"))->isChecked();
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* id = m_grid->item(r, 1);
        if (!id || id->text().isEmpty())
            continue;
        const bool marked = m_grid->item(r, 0)->text() == QLatin1String("Y");
        if (marked != all)
            toggleMark(r);
    }
}

bool frmVasulat::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            toggleMark(m_grid->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmVasulat::cmdOK_Click()
{
    if (m_running)
        return;
    GenerationRequest request;
    request.byId1 = m_form->get<QRadioButton>(QStringLiteral("optID1"))->isChecked();
    request.month = m_form->text(QStringLiteral("mskMonthName")).trimmed();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (m_grid->item(r, 0) && m_grid->item(r, 0)->text() == QLatin1String("Y"))
            request.offices << m_grid->item(r, 1)->text();
    auto* ok = m_form->widget(QStringLiteral("cmdOK"));
    auto* panel = qobject_cast<QGroupBox*>(m_form->widget(QStringLiteral("freGenerate")));
    auto* officeBar = m_form->get<QProgressBar>(QStringLiteral("pbrGenerate"));
    auto* allBar = m_form->get<QProgressBar>(QStringLiteral("pbrAll"));
    auto* officeLabel = m_form->get<QLabel>(QStringLiteral("lblPercent"));
    auto* allLabel = m_form->get<QLabel>(QStringLiteral("lblAll"));
    GenerationResult result;
    m_running = true;
    ok->setEnabled(false);
    m_form->widget(QStringLiteral("cmdCancel"))->setEnabled(false);
    const bool done = screens::runCommand(m_session, kScreen, QStringLiteral("Ok Command"), [&] {
        const auto day = parseTypedDate(m_form->text(QStringLiteral("dtpVasulDate")));
        const auto upto = parseTypedDate(m_form->text(QStringLiteral("dtpIntTDate")));
        request.recoveryDate = day ? *day : QDate();
        request.interestUpto = upto ? *upto : QDate();
        for (QWidget* w : {static_cast<QWidget*>(officeBar), static_cast<QWidget*>(allBar),
                           static_cast<QWidget*>(officeLabel), static_cast<QWidget*>(allLabel)})
            w->setVisible(true);
        result = GenerateRecoveryList(m_session, request, [&](const GenerationProgress& p) {
            officeBar->setRange(0, p.officeTotal);
            officeBar->setValue(p.officeDone);
            allBar->setRange(0, qMax(1, p.allTotal));
            allBar->setValue(p.allDone);
            officeLabel->setText(QStringLiteral("%1 %").arg(qRound(p.officeDone * 100.0 / p.officeTotal)));
            allLabel->setText(QStringLiteral("%1 %").arg(qRound(p.allDone * 100.0 / qMax(1, p.allTotal))));
            panel->setTitle(QStringLiteral("%1 - %2 - %3 ").arg(p.office, p.mno, p.name));
            // Repaint only: no click reaches the screen while the run's
            // transaction is open.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    m_running = false;
    ok->setEnabled(true);
    m_form->widget(QStringLiteral("cmdCancel"))->setEnabled(true);
    panel->setTitle(QString());
    if (!done) {
        for (const char* name : {"pbrGenerate", "lblPercent", "pbrAll", "lblAll"})
            m_form->widget(QString::fromLatin1(name))->setVisible(false);
        return;
    }
    showPanel(false);
    ShowMessage(m_session, 41, MsgOk, QStringLiteral("Message"), 5);
    const QString notice = GenerationNotice(result);
    if (!notice.isEmpty())
        Notice(m_session, kTitle, notice);
}

QWidget* openfrmVasulat(Session& session, QWidget* parent)
{
    return new frmVasulat(session, parent);
}

} // namespace kovira
