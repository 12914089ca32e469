#include "interest/frmDividandUtility.h"

#include "core/Language.h"
#include "core/Cp1252.h"
#include "core/ErrorDisplay.h"
#include "core/Notice.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "core/TypedInput.h"
#include "forms/Lookup.h"
#include "forms/QtLanguage.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtScreenHost.h"
#include "interest/Dividend.h"
#include "interest/frmDividandForm.h"
#include "interest/frmDividandPayment.h"
#include "platform/Errors.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmDividandUtility");
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The question of the two lists, in the Gujarati display font's encoding:
// are the members who resigned after the date counted? (Ha / Na)
QString gujaratiQuestion()
{
    static const QByteArray bytes("PcI Ra|NaMUm AaPEL S\xBCYONUm DIVI.GnVU cE ? (Ha / Na)");
    return fromCp1252(bytes);
}
const QString kEnglishQuestion =
    QStringLiteral("Count the dividend of the members who resigned after this date? (Ha = Yes / Na = No)");

} // namespace

frmDividandUtility::frmDividandUtility(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Dividand Utility"),
        {
            {.name = "Frame2", .kind = FieldKind::Frame, .width = 2},
            {.name = "mskDiv_Year", .kind = FieldKind::Text, .caption = "Dividand Year", .width = 9,
             .label = "lblDiv_Year", .in = "Frame2"},
            {.name = "dtpDiv_Date", .kind = FieldKind::Date, .caption = "Dividand Dec.Date", .label = "lblDiv_Date",
             .in = "Frame2"},
            {.name = "txtDiv_Rate", .kind = FieldKind::Rate, .caption = "Dividand Rate %", .width = 6,
             .label = "lblDiv_Rate", .in = "Frame2"},
            {.name = "txtDiv_Ac", .kind = FieldKind::Text, .caption = "Dividand A/c", .width = 50,
             .label = "lblDiv_Ac", .in = "Frame2"},
            {.name = "cboDividandCalType", .kind = FieldKind::Combo, .caption = "Calculation Method",
             .label = "lblDividandCalType", .in = "Frame2"},
            {.name = "dtpOnDate", .kind = FieldKind::Date, .caption = "as On Date's Balance", .label = "lblOnDate",
             .in = "Frame2"},
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = gujaratiQuestion(), .label = "Label1", .in = "Frame2"},
            {.name = "Combo2", .kind = FieldKind::Combo, .caption = gujaratiQuestion(), .label = "Label2", .in = "Frame2"},
            {.name = "ProgressBar1", .kind = FieldKind::Progress, .in = "Frame2"},
            {.name = "cmdDCalculation", .kind = FieldKind::Button, .caption = "Dividand Calculation"},
            {.name = "cmdDividandPayment", .kind = FieldKind::Button, .caption = "Dividand Payment"},
            {.name = "cmdDividandTransfer", .kind = FieldKind::Button, .caption = "Dividand Transfer"},
            {.name = "cmdOK", .kind = FieldKind::Button, .caption = "OK"},
            {.name = "cmdCancel", .kind = FieldKind::Button, .caption = "Cancel"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        });

    auto* method = m_form->get<QComboBox>(QStringLiteral("cboDividandCalType"));
    method->addItems(dividendMethods());
    method->setCurrentIndex(-1);
    // The questions stand in the Gujarati display font on a Gujarati desk,
    // in English on any other; the answers are "Ha" and "Na" on both.
    const QFont gujarati = GujaratiDisplayFont(session, qMax(10, session.Font1.pointSize()));
    for (const char* name : {"Combo1", "Combo2"}) {
        auto* list = m_form->get<QComboBox>(QString::fromLatin1(name));
        list->addItems({QStringLiteral("Ha"), QStringLiteral("Na")});
        list->setCurrentIndex(1);
        if (session.isGujarati())
            list->setFont(gujarati);
    }
    // A question with its date is longer than the screen is wide: it wraps
    // onto a second line rather than widen the screen past the work area.
    for (const char* name : {"Label1", "Label2"}) {
        ShowGujaratiCaption(session, m_form->widget(QString::fromLatin1(name)), kEnglishQuestion,
                            gujarati.pointSizeF());
        m_form->get<QLabel>(QString::fromLatin1(name))->setWordWrap(true);
    }
    connect(m_form->get<QComboBox>(QStringLiteral("Combo2")), &QComboBox::currentTextChanged, this,
            [this](const QString& text) {
                if (text == QLatin1String("Ha"))
                    m_form->get<QComboBox>(QStringLiteral("Combo1"))->setCurrentText(QStringLiteral("Ha"));
            });
    connect(method, &QComboBox::currentTextChanged, this, [this] { showOnDate(); });

    auto* year = m_form->get<QLineEdit>(QStringLiteral("mskDiv_Year"));
    year->setInputMask(QStringLiteral("9999-9999"));
    connect(year, &QLineEdit::editingFinished, this, [this] { validateYear(); });
    m_form->get<QLineEdit>(QStringLiteral("txtDiv_Ac"))->installEventFilter(this);
    m_form->setText(QStringLiteral("dtpDiv_Date"), session.WorkingDate.toString(kDate));

    auto button = [this](const char* name) { return m_form->get<QPushButton>(QString::fromLatin1(name)); };
    connect(button("cmdDCalculation"), &QPushButton::clicked, this, [this] { beginEntry(); });
    connect(button("cmdOK"), &QPushButton::clicked, this, [this] { runCalculation(); });
    connect(button("cmdCancel"), &QPushButton::clicked, this, [this] { cancelEntry(); });
    connect(button("cmdExit"), &QPushButton::clicked, this, [this] {
        if (m_entry)
            cancelEntry();
        else
            close();
    });
    connect(button("cmdDividandTransfer"), &QPushButton::clicked, this, [this] {
        guarded(m_session, kScreen, QStringLiteral("Transfer"), [&] {
            showSingleScreen(this, QStringLiteral("frmDividandForm"),
                             [this] { return openfrmDividandForm(m_session, nullptr); });
        });
    });
    connect(button("cmdDividandPayment"), &QPushButton::clicked, this, [this] {
        guarded(m_session, kScreen, QStringLiteral("Payment"), [&] {
            showSingleScreen(this, QStringLiteral("frmDividandPayment"),
                             [this] { return openfrmDividandPayment(m_session, nullptr); });
        });
    });
    // The questions and the date of the balance keep their room while they
    // are hidden: appearing as the year is left, they move no field the
    // clerk's next click was meant for.
    for (const char* name : {"Label1", "Combo1", "Label2", "Combo2", "lblOnDate", "dtpOnDate"}) {
        QWidget* w = m_form->widget(QString::fromLatin1(name));
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    showEntry(false);
}

frmDividandUtility::~frmDividandUtility() = default;

void frmDividandUtility::showEntry(bool on)
{
    m_entry = on;
    for (const char* name : {"cmdDCalculation", "cmdDividandPayment", "cmdDividandTransfer"})
        m_form->widget(QString::fromLatin1(name))->setEnabled(!on);
    m_form->widget(QStringLiteral("Frame2"))->setVisible(on);
    for (const char* name : {"cmdOK", "cmdCancel"})
        m_form->widget(QString::fromLatin1(name))->setEnabled(on);
    for (const char* name : {"Label1", "Combo1", "Label2", "Combo2", "ProgressBar1"})
        m_form->widget(QString::fromLatin1(name))->setVisible(false);
    if (on) {
        showOnDate();
        fitScreenToContent(this);
    }
}

void frmDividandUtility::showOnDate()
{
    const bool byDate = m_form->text(QStringLiteral("cboDividandCalType")) == DividendMethod::OnDateBalance;
    m_form->widget(QStringLiteral("dtpOnDate"))->setVisible(byDate);
    m_form->widget(QStringLiteral("lblOnDate"))->setVisible(byDate);
}

void frmDividandUtility::lockParameters(bool locked)
{
    for (const char* name : {"dtpDiv_Date", "txtDiv_Rate", "txtDiv_Ac", "cboDividandCalType", "dtpOnDate"})
        m_form->widget(QString::fromLatin1(name))->setEnabled(!locked);
}

void frmDividandUtility::beginEntry()
{
    showEntry(true);
    lockParameters(false);
    m_form->widget(QStringLiteral("mskDiv_Year"))->setFocus();
}

void frmDividandUtility::validateYear()
{
    if (!m_entry)
        return;
    guarded(m_session, kScreen, QStringLiteral("Year"), [&] {
        const QString year = m_form->text(QStringLiteral("mskDiv_Year")).trimmed();
        const std::optional<DividendPeriod> period = dividendPeriod(year);
        if (period) {
            const QString question = GujaratiCaptionText(m_session, gujaratiQuestion(), kEnglishQuestion);
            // Each label shows its date once, however often the year is left.
            m_form->get<QLabel>(QStringLiteral("Label1"))
                ->setText(period->end.toString(kDate) + QStringLiteral("  ") + question);
            m_form->get<QLabel>(QStringLiteral("Label2"))
                ->setText(QDate(period->start.year(), 3, 31).toString(kDate) + QStringLiteral("  ")
                          + question);
        }
        for (const char* name : {"Label1", "Combo1", "Label2", "Combo2"})
            m_form->widget(QString::fromLatin1(name))->setVisible(true);
        fitScreenToContent(this);
        const std::optional<DividendRun> stored = storedDividendRun(m_session.db(), year);
        if (!stored) {
            lockParameters(false);
            showOnDate();
            return;
        }
        m_form->setText(QStringLiteral("dtpDiv_Date"), stored->declared.toString(kDate));
        m_form->setText(QStringLiteral("txtDiv_Rate"), numberText(stored->rate));
        m_form->setText(QStringLiteral("txtDiv_Ac"), stored->head);
        m_form->get<QComboBox>(QStringLiteral("cboDividandCalType"))->setCurrentText(stored->method);
        const bool hasDate = stored->onDate.isValid();
        m_form->setText(QStringLiteral("dtpOnDate"), hasDate ? stored->onDate.toString(kDate) : QString());
        m_form->widget(QStringLiteral("dtpOnDate"))->setVisible(hasDate);
        m_form->widget(QStringLiteral("lblOnDate"))->setVisible(hasDate);
        lockParameters(true);
    });
}

void frmDividandUtility::runCalculation()
{
    if (m_running)
        return;
    guarded(m_session, kScreen, QStringLiteral("Calculation"), [&] {
        DividendRun run;
        run.year = m_form->text(QStringLiteral("mskDiv_Year")).trimmed();
        const std::optional<QDate> declared = parseTypedDate(m_form->text(QStringLiteral("dtpDiv_Date")));
        run.declared = declared.value_or(QDate());
        const std::optional<double> rate = parseTypedDecimal(m_form->text(QStringLiteral("txtDiv_Rate")));
        if (!rate) {
            Notice(m_session, QStringLiteral("Dividand Utility"),
                   QStringLiteral("The rate \"%1\" is not a number.").arg(m_form->text(QStringLiteral("txtDiv_Rate"))));
            throw Refused(QStringLiteral("rate"));
        }
        run.rate = *rate;
        run.head = m_form->text(QStringLiteral("txtDiv_Ac"));
        run.method = m_form->text(QStringLiteral("cboDividandCalType"));
        run.onDate = parseTypedDate(m_form->text(QStringLiteral("dtpOnDate"))).value_or(QDate());
        run.closedDuringYear = m_form->text(QStringLiteral("Combo2")) == QLatin1String("Ha");
        run.closedAfterYearEnd = m_form->text(QStringLiteral("Combo1")) == QLatin1String("Ha");

        auto* bar = m_form->get<QProgressBar>(QStringLiteral("ProgressBar1"));
        auto* ok = m_form->get<QPushButton>(QStringLiteral("cmdOK"));
        m_running = true;
        ok->setEnabled(false);
        bar->setValue(0);
        bar->setVisible(true);
        struct Restore {
            frmDividandUtility* screen;
            QProgressBar* bar;
            QPushButton* ok;
            ~Restore()
            {
                screen->m_running = false;
                ok->setEnabled(screen->m_entry);
                bar->setVisible(false);
            }
        } restore{this, bar, ok};
        const int written = CalcDividand(m_session, run, [bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // The run is over: say what it wrote.
        Notice(m_session, QStringLiteral("Dividand Utility"),
               QStringLiteral("The dividend of %1 is calculated: %2 member row(s) written.").arg(run.year).arg(written),
               MessageIcon::Information);
    });
}

void frmDividandUtility::cancelEntry()
{
    showEntry(false);
}

bool frmDividandUtility::eventFilter(QObject* watched, QEvent* event)
{
    auto* head = m_form->get<QLineEdit>(QStringLiteral("txtDiv_Ac"));
    if (watched == head && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlSpace = key->key() == Qt::Key_Space && (key->modifiers() & Qt::ControlModifier);
        if (ctrlSpace || key->key() == Qt::Key_PageDown) {
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                const QString chosen = ShowLookup(m_session, QStringLiteral("Acc_Mast"), QStringLiteral("Name"),
                                                  head->text(), QStringLiteral("Name"));
                if (!chosen.isEmpty())
                    head->setText(chosen);
            });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* openfrmDividandUtility(Session& session, QWidget* parent)
{
    return new frmDividandUtility(session, parent);
}

} // namespace kovira
