#include "import/frmImportData.h"
#include "import/ImportLedger.h"

#include "core/Cp1252.h"
#include "core/Language.h"
#include "core/Session.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "import/ImportDispatch.h"
#include "import/ImportReports.h"
#include "ledger/LedgerIndexesAside.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmImportData");
const QString kTitle = QStringLiteral("Import Data from Previous Version of Varnik");

// The folder of the former tables, kept while the program runs.
QString& folderKept()
{
    static QString folder;
    return folder;
}

// Every converter button, of whichever society.
QList<ConverterButton> converterButtons()
{
    QList<ConverterButton> all = sarvelButtons();
    for (const ClientButton& b : clientButtons())
        all.append(b.button);
    return all;
}

QString buttonName(int index)
{
    return QStringLiteral("Command1_%1").arg(index);
}

const char* const kPreparation[] = {
    "1. Take a Backup of old Data",
    "2. Zeros already added just check it out",
    "3. Update Share Opening Balance as old process may not work properly",
    "4. Add Current Years Share Diduction or New Member",
    "5. Set Policy for winVarnik",
    "6. Add LoanPost field into LO_MULTI",
};

} // namespace

frmImportData::frmImportData(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(kScreen);
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    QList<ControlSpec> controls{
        {.name = "txtPath", .kind = FieldKind::Text, .caption = "Path", .width = 250, .label = "lblPath"},
        {.name = "txtPassword", .kind = FieldKind::Password, .width = 30, .sameRow = true},
        {.name = "Text1", .kind = FieldKind::Memo},
        {.name = "Check1", .kind = FieldKind::Check, .caption = "Import From Other Softwares"},
        {.name = "Check2", .kind = FieldKind::Check, .caption = "Third Import Set"},
        // The import commands in two columns: the screen keeps within a
        // desk's least display.
        {.name = "Frame1", .kind = FieldKind::Frame, .width = 2},
    };
    for (const ImportButton& b : importButtons())
        if (b.index != kEraseAllDataButton)
            controls.append({.name = buttonName(b.index), .kind = FieldKind::Button, .caption = b.caption,
                             .in = "Frame1"});
    // Where a run stands, as the interest runs show theirs.
    controls << QList<ControlSpec>{
        {.name = "Frame4", .kind = FieldKind::Frame, .caption = " Progress ", .width = 1},
        {.name = "txtProgress", .kind = FieldKind::Display, .width = 60, .in = "Frame4"},
        {.name = "ProgressBar1", .kind = FieldKind::Progress, .in = "Frame4"},
    };
    m_form = std::make_unique<QtForm>(session, this, controls);
    m_form->widget(QStringLiteral("Frame1"))->setMaximumWidth(480);
    m_form->widget(QStringLiteral("Text1"))->setMinimumWidth(300);
    m_form->widget(QStringLiteral("Text1"))->setMaximumHeight(110);

    // Below the frame: the gate to the removal of all data and its notice.
    m_erase = new QPushButton(QStringLiteral("Erase All Data"), this);
    m_erase->setObjectName(buttonName(kEraseAllDataButton));
    auto* notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("Text2"));
    m_reports = new QPushButton(QStringLiteral("Import Reports"), this);
    m_reports->setObjectName(QStringLiteral("cmdReports"));
    auto* exit = new QPushButton(QStringLiteral("&Exit"), this);
    exit->setObjectName(QStringLiteral("cmdExit"));
    connect(exit, &QPushButton::clicked, this, [this] { screens::closeScreen(this); });
    auto* gate = new QHBoxLayout;
    gate->addWidget(m_erase);
    gate->addWidget(notice, 1);
    gate->addWidget(m_reports);
    gate->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(m_form->widget(), 1);
    body->addLayout(converterColumn());
    layout->addLayout(body);
    layout->addLayout(gate);

    m_path = m_form->get<QLineEdit>(QStringLiteral("txtPath"));
    m_password = m_form->get<QLineEdit>(QStringLiteral("txtPassword"));
    m_other = m_form->get<QCheckBox>(QStringLiteral("Check1"));
    m_third = m_form->get<QCheckBox>(QStringLiteral("Check2"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    m_path->setFont(arial);
    m_password->setFont(arial);
    m_path->setText(folderKept());
    QFont bold = m_other->font();
    bold.setBold(true);
    m_other->setFont(bold);
    m_third->setFont(bold);
    // One column at a time: ticking one box clears the other.
    connect(m_other, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_third->setChecked(false);
    });
    connect(m_third, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_other->setChecked(false);
    });

    auto* notes = m_form->get<QPlainTextEdit>(QStringLiteral("Text1"));
    QStringList lines;
    for (const char* line : kPreparation)
        lines << QString::fromLatin1(line);
    notes->setPlainText(lines.join(QLatin1Char('\n')));
    notes->setReadOnly(true);
    notes->setStyleSheet(QStringLiteral("color: red;"));
    notice->setText(fromCp1252(QByteArray("iVGT MatE DE\x9C" "KtOP @PR RHELI Fa{L JUAO.")));
    ShowGujaratiCaption(session, notice, QStringLiteral("For the details see the file on the desktop."), 15.75);
    notice->setStyleSheet(QStringLiteral("color: red; background: white;"));

    for (const ImportButton& b : importButtons()) {
        QPushButton* button = this->button(b.index);
        button->setToolTip(QStringLiteral("%1 : %2").arg(b.index).arg(b.caption));
        button->installEventFilter(this);
        const int index = b.index;
        connect(button, &QPushButton::clicked, this, [this, index] { Command1_Click(index); });
    }
    for (const ConverterButton& b : converterButtons()) {
        const ImportProcedure run = b.run;
        connect(converterButton(b.name), &QPushButton::clicked, this, [this, run] { runImport(run); });
    }
    connect(m_reports, &QPushButton::clicked, this, [this] { cmdReports_Click(); });
    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setValue(0);
    m_path->installEventFilter(this);
    connect(m_path, &QLineEdit::editingFinished, this, [this] { txtPath_Validate(); });
    // Tab starts at the erase phrase, which takes the focus whenever the
    // screen is activated, and goes on to the path before it.
    m_form->setTabOrder({QStringLiteral("txtPassword"), QStringLiteral("txtPath")});
    // The presses of the screen are taken as one for the ledger's indexes
    // and statistics, until it closes.
    if (session.DbConnection)
        m_aside = std::make_unique<LedgerIndexesAside>(session.db());
}

frmImportData::~frmImportData()
{
    screens::disconnectChildren(this);
    // Closed without its close event (the program ends): the indexes are
    // built again all the same, or at the next start.
    m_aside.reset();
}

QPushButton* frmImportData::button(int index) const
{
    return index == kEraseAllDataButton ? m_erase : m_form->get<QPushButton>(buttonName(index));
}

QBoxLayout* frmImportData::converterColumn()
{
    // Beside the import buttons: the client societies' converters, the
    // bank employees' deposit types and "Damrelo" in Frame2, and the Sarvel
    // society's converters in Frame3 under the society's name.
    auto* column = new QVBoxLayout;
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* frame2Layout = new QVBoxLayout(frame2);
    for (const ClientButton& b : clientButtons()) {
        auto* button = new QPushButton(b.button.caption, this);
        button->setObjectName(b.button.name);
        if (b.inFrame2)
            frame2Layout->addWidget(button);
        else
            column->addWidget(button);
    }
    column->addWidget(frame2);
    auto* frame3 = new QGroupBox(sarvelFrameCaption(), this);
    frame3->setObjectName(QStringLiteral("Frame3"));
    auto* frame3Layout = new QVBoxLayout(frame3);
    for (const ConverterButton& b : sarvelButtons()) {
        auto* button = new QPushButton(b.caption, frame3);
        button->setObjectName(b.name);
        frame3Layout->addWidget(button);
    }
    column->addWidget(frame3);
    column->addStretch(1);
    return column;
}

QPushButton* frmImportData::converterButton(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

QString frmImportData::sourceFolder()
{
    return folderKept();
}

void frmImportData::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_password->setFocus();
}

void frmImportData::closeEvent(QCloseEvent* event)
{
    // A run in progress finishes first: it lets the screen repaint, not close.
    if (m_running) {
        event->ignore();
        return;
    }
    endImports();
    QWidget::closeEvent(event);
}

void frmImportData::endImports()
{
    if (!m_aside)
        return;
    // The ledger's indexes that the runs set aside are built again, a busy
    // bar told of each; a failure is shown, and the next start builds them.
    m_running = true;
    setButtonsEnabled(false);
    screens::runCommand(m_session, kScreen, QStringLiteral("Form_Unload"), [&] {
        m_aside->end([this](int done, int of) {
            ImportProgress p;
            p.step = ImportProgress::Step::Writing;
            p.table = QStringLiteral("TranMast's indexes");
            p.done = done;
            p.total = of;
            showProgress(p);
        });
    });
    m_aside.reset();
    m_form->setText(QStringLiteral("txtProgress"), QString());
    setButtonsEnabled(true);
    m_running = false;
}

bool frmImportData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_path && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_path, [path = m_path] { path->selectAll(); });
    if (event->type() == QEvent::Enter)
        for (const ImportButton& b : importButtons())
            if (watched == button(b.index))
                makeHot(b.index);
    if (event->type() == QEvent::Leave)
        for (const ImportButton& b : importButtons())
            if (watched == button(b.index) && m_hot == b.index)
                makeHot(-1);
    return QWidget::eventFilter(watched, event);
}

void frmImportData::makeHot(int index)
{
    // The button under the mouse stands out, bold and italic.
    m_hot = index;
    for (const ImportButton& b : importButtons()) {
        QPushButton* button = this->button(b.index);
        QFont f = button->font();
        f.setBold(b.index == index);
        f.setItalic(b.index == index);
        button->setFont(f);
    }
}

void frmImportData::txtPath_Validate()
{
    // The folder is taken as typed, blanks and all; one that cannot be read
    // is said at once, and the focus moves on all the same.
    folderKept() = m_path->text();
    const QString folder = folderKept();
    if (folder.isEmpty())
        return;
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable())
        screens::tell(m_session, QStringLiteral("The folder \"%1\" cannot be read.").arg(folder), kTitle,
                      MessageIcon::Warning);
}

void frmImportData::setButtonsEnabled(bool enabled)
{
    for (const ImportButton& b : importButtons())
        button(b.index)->setEnabled(enabled);
    for (const ConverterButton& b : converterButtons())
        converterButton(b.name)->setEnabled(enabled);
    for (QWidget* w : std::initializer_list<QWidget*>{m_reports, m_path, m_password, m_other, m_third})
        w->setEnabled(enabled);
}

void frmImportData::Command1_Click(int index)
{
    if (index == kEraseAllDataButton) {
        ConfirmEraseAllData();
        return;
    }
    const ImportSet set = m_other->isChecked()   ? ImportSet::OtherSoftware
                          : m_third->isChecked() ? ImportSet::ThirdSet
                                                 : ImportSet::PreviousVersion;
    // Every press but the Account one posts onto the chart of heads that
    // the Account press brings in.
    const ImportProcedure import = importProcedure(index, set);
    const ImportButton* account = nullptr;
    for (const ImportButton& b : importButtons())
        if (b.previousVersion == &ImportLedger)
            account = &b;
    if (!account || index == account->index) {
        runImport(import);
        return;
    }
    const ImportChartScope chart(account->caption, {ledgerImport().code, otherLedgerImport().code,
                                                    thirdSetLedgerImport().code});
    runImport(import);
}

void frmImportData::runImport(ImportProcedure import)
{
    if (!import || m_running)
        return;
    // One import at a time: the buttons and fields wait until it has ended,
    // its report and any refusal included.
    m_running = true;
    setButtonsEnabled(false);
    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    bar->setRange(0, 0);
    bar->setValue(0);
    ImportReport report;
    const bool done = screens::runCommand(m_session, kScreen, QStringLiteral("Command1_Click"), [&] {
        const ImportProgressScope progress([this](const ImportProgress& p) { showProgress(p); });
        report = import(m_session, folderKept());
    });
    m_form->setText(QStringLiteral("txtProgress"), QString());
    bar->setRange(0, 1);
    bar->setValue(0);
    // The message that ends the kind's run, then the report, at any length,
    // to read, print or keep.
    if (done)
        screens::runCommand(m_session, kScreen, QStringLiteral("Command1_Click"), [&] {
            if (!report.endMessage.isEmpty())
                screens::tell(m_session, report.endMessage, QStringLiteral("Message"));
            m_session.dlg().previewReport(importReportDocument(m_session, report.run, report.text()));
        });
    setButtonsEnabled(true);
    m_running = false;
}

void frmImportData::showProgress(const ImportProgress& p)
{
    QString step;
    switch (p.step) {
    case ImportProgress::Step::Reading: step = QStringLiteral("Reading %1").arg(p.table); break;
    case ImportProgress::Step::Writing: step = QStringLiteral("Writing %1").arg(p.table); break;
    case ImportProgress::Step::Checking: step = QStringLiteral("Checking what was written"); break;
    }
    if (p.total > 0)
        step += QStringLiteral(": %1 of %2 %3")
                    .arg(std::min(p.done, p.total))
                    .arg(p.total)
                    .arg(p.step == ImportProgress::Step::Reading ? QStringLiteral("records") : QStringLiteral("rows"));
    m_form->setText(QStringLiteral("txtProgress"), step);
    // A step whose rows are not counted shows a busy bar.
    auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
    const int most = std::max(p.total, 0);
    if (bar->maximum() != most)
        bar->setRange(0, most);
    bar->setValue(most > 0 ? std::min(p.done, most) : 0);
    // A converter shows the record in hand in the caption, and leaves the
    // last one there.
    if (!p.inHand.isEmpty())
        setWindowTitle(p.inHand);
    // The screen repaints; what is typed or clicked meanwhile waits.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmImportData::cmdReports_Click()
{
    screens::runCommand(m_session, kScreen, QStringLiteral("cmdReports_Click"),
                        [&] { m_session.dlg().previewReport(pastImportReportsDocument(m_session)); });
}

void frmImportData::ConfirmEraseAllData()
{
    if (!erasePhraseMatches(m_session, m_password->text()))
        return;
    if (!m_session.CurrentUserIsAdmin) {
        screens::tell(m_session, QStringLiteral("Only an administrator may remove all data."), kTitle,
                      MessageIcon::Warning);
        return;
    }
    QWidget* screen = openNamedScreen(this, QStringLiteral("frmRemoveAllData"));
    // Over a screen of its own (shown modally from the menu) the removal
    // stands as a dialog in its turn, and the import waits until it closes.
    if (screen && isWindow())
        m_session.dlg().showModal(screen);
}

QWidget* openfrmImportData(Session& session, QWidget* parent)
{
    return new frmImportData(session, parent);
}

} // namespace kovira
