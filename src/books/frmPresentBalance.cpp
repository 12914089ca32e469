#include "books/frmPresentBalance.h"
#include "core/Language.h"

#include "books/PresentBalance.h"
#include "core/ErrorDisplay.h"
#include "core/NumberFormat.h"
#include "core/Session.h"
#include "forms/Lookup.h"
#include "forms/QtAccountLedger.h"
#include "forms/QtFormBuilder.h"
#include "forms/QtLanguage.h"
#include "forms/QtScreenCalls.h"
#include "forms/QtScreenHost.h"
#include "ledger/ReceiptLookups.h"
#include "members/PhotoStore.h"
#include "members/frmPhotoIDMaster.h"
#include "platform/db/Database.h"
#include "printing/PrePrintedForm.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovira {

namespace {

const QString kScreen = QStringLiteral("frmPresentBalance");
const QStringList kDueControls{"lblDueInst", "txtDueInst", "lblDueAmt", "txtDueAmt", "cmdNoticePrint"};

QTableWidgetItem* cell(const QString& text, bool right = true)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// A grid of the member view: headings, the row labels and its total row.
void formatGrid(QTableWidget* grid, const QStringList& rows, const QString& total, int firstWidth)
{
    grid->setRowCount(int(rows.size()) + 2);
    grid->setColumnCount(5);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList headings{QString(), "Balance", "Interest", "Total"};
    QFont bold = grid->font();
    bold.setBold(true);
    for (int c = 0; c < headings.size(); ++c) {
        auto* h = cell(headings[c], false);
        h->setTextAlignment(Qt::AlignCenter);
        h->setFont(bold);
        h->setForeground(Qt::blue);
        grid->setItem(0, c, h);
    }
    for (int r = 0; r < rows.size(); ++r) {
        auto* label = cell(rows[r], false);
        label->setForeground(Qt::blue);
        grid->setItem(r + 1, 0, label);
    }
    auto* last = cell(total, false);
    last->setFont(bold);
    last->setForeground(Qt::blue);
    grid->setItem(grid->rowCount() - 1, 0, last);
    grid->setColumnWidth(0, firstWidth);
    for (int c = 1; c < 4; ++c)
        grid->setColumnWidth(c, 77);
    grid->setColumnHidden(4, true);
}

void setCell(QTableWidget* grid, int row, int column, const QString& text)
{
    grid->setItem(row, column, cell(text, column > 0));
}

} // namespace

frmPresentBalance::frmPresentBalance(Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    m_form = screenForm(
        session, this, kScreen, QStringLiteral("Present Balance"),
        {
            {.name = "Combo1", .kind = FieldKind::Combo, .caption = "Kind"},
            {.name = "txtAcNo", .kind = FieldKind::Text, .caption = "A/c No", .width = 10, .label = "lblAcNo"},
            {.name = "txtEmpNo", .kind = FieldKind::Text, .caption = "Emp. No", .width = 10, .sameRow = true},
            {.name = "lblMName", .kind = FieldKind::Display, .caption = "Name", .label = "lblName"},
            {.name = "txtBalance", .kind = FieldKind::Display, .caption = "Balance", .label = "lblBalance",
             .alignRight = true},
            {.name = "txtInterest", .kind = FieldKind::Display, .caption = "Interest", .label = "lblInterest",
             .sameRow = true, .alignRight = true},
            {.name = "txtFinalBalance", .kind = FieldKind::Display, .caption = "Final Balance",
             .label = "lblFinalBal", .sameRow = true, .alignRight = true},
            {.name = "txtDueInst", .kind = FieldKind::Display, .caption = "Due.Inst.", .label = "lblDueInst",
             .alignRight = true},
            {.name = "txtDueAmt", .kind = FieldKind::Display, .caption = "Due.Amt", .label = "lblDueAmt",
             .sameRow = true, .alignRight = true},
            {.name = "VsFlexCRBal", .kind = FieldKind::Grid, .width = 5},
            {.name = "VsFlexDRBal", .kind = FieldKind::Grid, .width = 5, .sameRow = true},
            {.name = "Image1", .kind = FieldKind::Label},
            {.name = "Image2", .kind = FieldKind::Label, .sameRow = true},
            {.name = "optSide1", .kind = FieldKind::Option, .caption = "Side 1", .column = "Side", .code = "1"},
            {.name = "optSide2", .kind = FieldKind::Option, .caption = "Side 2", .column = "Side", .code = "2",
             .sameRow = true},
            {.name = "cmdShow", .kind = FieldKind::Button, .caption = "Show"},
            {.name = "cmdShowLedger", .kind = FieldKind::Button, .caption = "Show Ledger"},
            {.name = "cmdNoticePrint", .kind = FieldKind::Button, .caption = "Notice Print"},
            {.name = "cmdFullScreen", .kind = FieldKind::Button, .caption = "Full Screen"},
            {.name = "cmdFullScreen1", .kind = FieldKind::Button, .caption = "Full Screen"},
            {.name = "cmdExit", .kind = FieldKind::Button, .caption = "Exit"},
        },
        ButtonBar::Bottom, ScreenClosing::Keep);

    auto* kinds = m_form->get<QComboBox>(QStringLiteral("Combo1"));
    for (const EnquiryKind& k : EnquiryKinds())
        kinds->addItem(k.text);
    kinds->setEditable(false);
    kinds->setCurrentIndex(-1);
    kinds->setFont(QFont(QStringLiteral("Arial"), 10));

    m_credits = m_form->get<QTableWidget>(QStringLiteral("VsFlexCRBal"));
    m_loans = m_form->get<QTableWidget>(QStringLiteral("VsFlexDRBal"));
    formatGrid(m_credits,
               {"Share", "Comp.Saving", "Niddhi", "Fix Deposit", "Saving", "Daily Deposit", "Monthly Reco.",
                "Special Saving", "Dividand Saving"},
               QStringLiteral("Total CR Bal."), 107);
    formatGrid(m_loans, {QString(), QString(), QString(), QString()}, QStringLiteral("Total DR Bal."), 170);
    // Each grid shows every row it has, its total row too, without scrolling.
    for (QTableWidget* g : {m_credits, m_loans}) {
        for (int r = 0; r < g->rowCount(); ++r)
            g->setRowHeight(r, 24);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setMinimumSize(400, g->verticalHeader()->length() + 2 * g->frameWidth());
        g->setMaximumHeight(g->minimumHeight());
    }

    for (const char* image : {"Image1", "Image2"}) {
        auto* l = m_form->get<QLabel>(QString::fromLatin1(image));
        l->setFixedSize(240, 198);
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->installEventFilter(this);
    }
    placePicturesUnderLoans();
    m_form->get<QRadioButton>(QStringLiteral("optSide1"))->setChecked(true);
    for (const QString& name : kDueControls)
        m_form->widget(name)->setVisible(false);
    // A screen of exactly 1024 by 768 shows both sides at once; any other
    // one picture with the side options.
    const QScreen* display = QGuiApplication::primaryScreen();
    const bool wide = display && display->size() == QSize(1024, 768);
    m_form->widget(QStringLiteral("Image2"))->setVisible(wide);

    m_form->widget(QStringLiteral("cmdFullScreen1"))->setVisible(wide);
    m_form->widget(QStringLiteral("optSide1"))->setVisible(!wide);
    m_form->widget(QStringLiteral("optSide2"))->setVisible(!wide);

    for (const char* field : {"txtAcNo", "txtEmpNo"})
        m_form->widget(QString::fromLatin1(field))->installEventFilter(this);

    const auto button = [this](const char* name, auto handler) {
        connect(m_form->get<QPushButton>(QString::fromLatin1(name)), &QPushButton::clicked, this, handler);
    };
    button("cmdShow", [this] { cmdShow_Click(); });
    button("cmdShowLedger", [this] { cmdShowLedger_Click(); });
    button("cmdNoticePrint", [this] { cmdNoticePrint_Click(); });
    button("cmdFullScreen", [this] { cmdFullScreen_Click(1); });
    button("cmdFullScreen1", [this] { cmdFullScreen_Click(2); });
    button("cmdExit", [this] { screens::closeScreen(this); });
    for (const char* option : {"optSide1", "optSide2"})
        connect(m_form->get<QRadioButton>(QString::fromLatin1(option)), &QRadioButton::toggled, this,
                [this](bool on) {
                    if (on)
                        LoadAccountPictures();
                });
    ApplyLanguage(session, *this);
}

frmPresentBalance::~frmPresentBalance() = default;

// The account's pictures and their side options stand under the loans,
// beside the deposits, so that the screen is whole in the main window.
void frmPresentBalance::placePicturesUnderLoans()
{
    QGridLayout* body = m_form->body();
    QBoxLayout* strip = nullptr;
    for (int i = 0; i < body->count() && !strip; ++i)
        if (auto* row = qobject_cast<QBoxLayout*>(body->itemAt(i)->layout()); row && row->indexOf(m_loans) >= 0)
            strip = row;
    if (!strip)
        return;
    strip->setAlignment(m_credits, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    strip->removeWidget(m_loans);
    side->addWidget(m_loans);
    auto* pictures = new QHBoxLayout;
    auto* sides = new QHBoxLayout;
    for (const char* name : {"Image1", "Image2"}) {
        QWidget* w = m_form->widget(QString::fromLatin1(name));
        body->removeWidget(w);
        pictures->addWidget(w);
    }
    pictures->addStretch(1);
    for (const char* name : {"optSide1", "optSide2"}) {
        QWidget* w = m_form->widget(QString::fromLatin1(name));
        body->removeWidget(w);
        sides->addWidget(w);
    }
    sides->addStretch(1);
    side->addLayout(pictures);
    side->addLayout(sides);
    side->addStretch(1);
    strip->addLayout(side, 1);
}

bool frmPresentBalance::eventFilter(QObject* watched, QEvent* event)
{
    const QString name = watched->objectName();
    if (event->type() == QEvent::KeyRelease && name == QLatin1String("txtAcNo")) {
        auto* k = static_cast<QKeyEvent*>(event);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if ((k->key() == Qt::Key_Space && mods == Qt::ControlModifier) || k->key() == Qt::Key_PageDown)
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] { lookupKey(); });
        else if (mods == (Qt::ControlModifier | Qt::AltModifier))
            guarded(m_session, kScreen, QStringLiteral("Form Up"), [&] {
                ApplyGujaratiKey(m_session, *static_cast<QLineEdit*>(watched), k->key());
            });
    } else if (event->type() == QEvent::FocusOut && isVisible()
               && (name == QLatin1String("txtAcNo") || name == QLatin1String("txtEmpNo"))) {
        QWidget* next = QApplication::focusWidget();
        if (next != m_form->widget(QStringLiteral("cmdExit")))
            screens::checkFieldLeft(m_session, kScreen, watched, m_checking, [&] {
                if (name == QLatin1String("txtAcNo"))
                    txtAcNo_Validate();
                else
                    txtEmpNo_Validate();
                return true;
            });
    } else if (event->type() == QEvent::MouseButtonDblClick
               && (name == QLatin1String("Image1") || name == QLatin1String("Image2"))) {
        choosePicture(name == QLatin1String("Image2") ? 2 : 1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPresentBalance::lookupKey()
{
    const EnquiryKind* kind = EnquiryKindOf(m_form->text(QStringLiteral("Combo1")));
    if (!kind || kind->lookupTable.isEmpty())
        return;
    auto* field = m_form->get<QLineEdit>(QStringLiteral("txtAcNo"));
    const QString chosen =
        ShowLookup(m_session, kind->lookupTable, kind->lookupSearch, field->text(), kind->lookupReturn);
    if (!chosen.isEmpty()) {
        field->setText(chosen);
        field->setCursorPosition(int(chosen.size()));
    }
}

void frmPresentBalance::clearLoanGrid()
{
    for (int r = 1; r < m_loans->rowCount(); ++r)
        for (int c = r == m_loans->rowCount() - 1 ? 1 : 0; c < 5; ++c)
            setCell(m_loans, r, c, QString());
}

void frmPresentBalance::txtAcNo_Validate()
{
    guarded(m_session, kScreen, QStringLiteral("txtAcNo_Validate"), [&] {
        for (const QString& name : kDueControls)
            m_form->widget(name)->setVisible(false);
        clearLoanGrid();
        for (const char* name : {"lblMName", "txtBalance", "txtInterest", "txtFinalBalance"})
            m_form->setText(QString::fromLatin1(name), QString());
        ShownKind.clear();
        m_noticeLoan.clear();
        const QString kindText = m_form->text(QStringLiteral("Combo1"));
        const AccountEnquiry e =
            EnquireAccount(m_session, kindText, m_form->text(QStringLiteral("txtAcNo")), m_session.workingDay());
        m_form->setText(QStringLiteral("txtAcNo"), e.acNo);
        if (e.loan)
            for (const QString& name : kDueControls)
                m_form->widget(name)->setVisible(true);
        if (e.found) {
            m_form->setText(QStringLiteral("lblMName"), e.name);
            m_form->setText(QStringLiteral("txtBalance"), numberText(e.balance));
            m_form->setText(QStringLiteral("txtInterest"), e.interest);
            m_form->setText(QStringLiteral("txtFinalBalance"), numberText(e.finalBalance));
            ShownKind = e.shownKind;
            if (e.loan) {
                m_noticeLoan = e.acNo;
                m_form->setText(QStringLiteral("txtDueInst"), QString::number(e.dueInstalments));
                m_form->setText(QStringLiteral("txtDueAmt"), numberText(e.dueAmount));
            }
        } else if (e.loan) {
            m_form->setText(QStringLiteral("txtDueInst"), QString());
            m_form->setText(QStringLiteral("txtDueAmt"), QString());
        }
    });
    LoadAccountPictures();
}

void frmPresentBalance::txtEmpNo_Validate()
{
    guarded(m_session, kScreen, QStringLiteral("txtEmpNo_Validate"), [&] {
        const QString empNo = m_form->text(QStringLiteral("txtEmpNo"));
        if (empNo.isEmpty())
            return;
        const QVariant mno =
            m_session.db().scalar(QStringLiteral("SELECT Mno FROM MMMember WHERE EmpNo = ? ORDER BY Mno"), {empNo});
        if (mno.isValid())
            m_form->setText(QStringLiteral("txtAcNo"), mno.toString());
    });
}

void frmPresentBalance::cmdShow_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShow_Click"), [&] {
        const QString acNo = m_form->text(QStringLiteral("txtAcNo")).trimmed();
        if (acNo.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Please Enter some Account No"), QStringLiteral("Error"),
                          MessageIcon::Critical);
            return;
        }
        const EnquiryKind* kind = EnquiryKindOf(m_form->text(QStringLiteral("Combo1")));
        const QString mno = kind ? MemberOfAccount(m_session, *kind, acNo) : QString();
        if (mno.isEmpty()) {
            screens::tell(m_session, QStringLiteral("No member holds the account %1 of this kind.").arg(acNo),
                          QStringLiteral("Error"), MessageIcon::Warning);
            return;
        }
        const MemberEnquiry m = EnquireMember(m_session, mno, m_session.workingDay());
        m_form->setText(QStringLiteral("lblMName"), m.name);
        for (int r = 0; r < m.deposits.size(); ++r) {
            setCell(m_credits, r + 1, 1, m.deposits[r].balance);
            setCell(m_credits, r + 1, 2, m.deposits[r].interest);
        }
        clearLoanGrid();
        for (int r = 0; r < m.loans.size(); ++r) {
            const LoanFigures& l = m.loans[r];
            setCell(m_loans, r + 1, 0, l.loanType);
            setCell(m_loans, r + 1, 1, numberText(l.outstanding));
            setCell(m_loans, r + 1, 2, numberText(l.interest));
            setCell(m_loans, r + 1, 3, numberText(l.total));
            setCell(m_loans, r + 1, 4, l.lno);
        }
        if (m.tooManyLoans)
            screens::tell(m_session, QStringLiteral("Too Many Loan Given to Single Person it is Highly Risky"),
                          QStringLiteral("Information"), MessageIcon::Information);
    });
    LoadAccountPictures();
}

void frmPresentBalance::cmdShowLedger_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdShowLedger_Click"), [&] {
        struct LedgerOf {
            const char* kind;
            AccountLedgerRequest request;
            const char* labelKey;
        };
        static const LedgerOf ledgers[] = {
            {"Share", {"MEMB", "MMMEMBER", "NAME", "MNO", {}, {}}, nullptr},
            {"Compulsory Saving", {"CSAV", "vwCsDetail", "NAME", "CsNo", {}, {}}, nullptr},
            {"Loan", {"LOAN", "LoanIndex", "NAME", "LNO", {}, {}}, nullptr},
            {"Saving", {"SAVE", "SAVEMAST", "NAME", "SNO", {}, {}}, "lblSno"},
            {"Daily Deposit", {"PIPG", "PIPDAMAS", "NAME", "NUM", {}, {}}, "lblNum"},
            {"Monthly Deposit", {"PIMA", "PIMAMAST", "NAME", "NUM", {}, {}}, "lblNum"},
            {"Fix Deposit", {"FIXD", "vwFDList", "NAME", "FDRno", {}, {}}, "lblFDNo"},
        };
        const QString kind = m_form->text(QStringLiteral("Combo1"));
        const QString acNo = m_form->text(QStringLiteral("txtAcNo"));
        for (const LedgerOf& l : ledgers) {
            if (kind != QLatin1String(l.kind) || acNo.isEmpty())
                continue;
            AccountLedgerRequest request = l.request;
            if (l.labelKey)
                request.accountLabel = LanguageCaption(m_session, QString::fromLatin1(l.labelKey)).text;
            request.acNo = acNo;
            QWidget* ledger = openAccountLedger(m_session, this, request);
            if (!ledger)
                screens::tell(m_session, QStringLiteral("The ledger screen is not in this program."),
                              QStringLiteral("Error"), MessageIcon::Critical);
            else if (auto* name = ledger->findChild<QLineEdit*>(QStringLiteral("txtName")))
                name->setText(m_form->text(QStringLiteral("lblMName")));
            return;
        }
        screens::tell(m_session, QStringLiteral("Please select appropriate options"), QStringLiteral("Error"),
                      MessageIcon::Critical);
    });
}

void frmPresentBalance::cmdNoticePrint_Click()
{
    guarded(m_session, kScreen, QStringLiteral("cmdNoticePrint_Click"), [&] {
        if (m_noticeLoan.isEmpty() || m_form->text(QStringLiteral("txtAcNo")) != m_noticeLoan) {
            screens::tell(m_session, QStringLiteral("Please show a loan account first."), QStringLiteral("Error"),
                          MessageIcon::Warning);
            return;
        }
        PrintPrePrintedForm(m_session,
                            LoanNoticeRecord(m_session, m_noticeLoan, m_form->text(QStringLiteral("txtDueInst")),
                                             m_session.workingDay()),
                            QStringLiteral("Member"));
    });
}

void frmPresentBalance::cmdFullScreen_Click(int side)
{
    guarded(m_session, kScreen, QStringLiteral("cmdFullScreen_Click"), [&] {
        showPhotoIdentity(m_session, this, m_form->text(QStringLiteral("txtAcNo")), ShownKind, side == 2 ? 2 : 1);
    });
}

namespace {

// The pictures shown where an account has none: no picture row at all, or
// nothing on a side (or no account shown).
QPixmap placeholder(const QString& text)
{
    QPixmap p(318, 263);
    p.fill(QColor(0xe8, 0xe8, 0xe8));
    QPainter painter(&p);
    painter.setPen(Qt::darkGray);
    painter.drawRect(p.rect().adjusted(0, 0, -1, -1));
    painter.drawText(p.rect(), Qt::AlignCenter, text);
    return p;
}

void showPicture(QLabel* image, const QPixmap& picture, const char* state)
{
    image->setPixmap(picture.scaled(image->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    image->setProperty("picture", QString::fromLatin1(state));
}

} // namespace

bool frmPresentBalance::wideLayout() const
{
    return !m_form->widget(QStringLiteral("optSide1"))->isVisibleTo(this);
}

void frmPresentBalance::LoadAccountPictures()
{
    auto* image1 = m_form->get<QLabel>(QStringLiteral("Image1"));
    auto* image2 = m_form->get<QLabel>(QStringLiteral("Image2"));
    const QPixmap noRow = placeholder(QStringLiteral("No picture stored"));
    const QPixmap noSide = placeholder(QStringLiteral("Nothing on this side"));
    if (ShownKind.isEmpty()) {
        showPicture(image1, noSide, "empty");
        return;
    }
    const QString acNo = m_form->text(QStringLiteral("txtAcNo"));
    const auto load = [&](QLabel* image, int side) {
        QImage picture;
        switch (ReadAccountPicture(m_session, acNo, ShownKind, side, &picture)) {
        case PictureRead::NoRow:
            showPicture(image1, noRow, "none");
            showPicture(image2, noRow, "none");
            return false;
        case PictureRead::EmptySide:
            showPicture(image, noSide, "empty");
            return true;
        case PictureRead::Unreadable:
            screens::tell(m_session, QStringLiteral("Some error has been occure at the time of load picture"));
            return false;
        case PictureRead::Loaded:
            showPicture(image, QPixmap::fromImage(picture), "loaded");
            return true;
        }
        return false;
    };
    guarded(m_session, kScreen, QStringLiteral("LoadAccountPictures"), [&] {
        if (!wideLayout()) {
            load(image1, m_form->get<QRadioButton>(QStringLiteral("optSide1"))->isChecked() ? 1 : 2);
            return;
        }
        if (load(image1, 1))
            load(image2, 2);
    });
}

void frmPresentBalance::choosePicture(int image)
{
    if (m_form->text(QStringLiteral("Combo1")).isEmpty())
        return;
    screens::runCommand(m_session, kScreen, QStringLiteral("Image%1_DblClick").arg(image), [&] {
        const QString title = QStringLiteral("Picture");
        if (ShownKind.isEmpty()) {
            screens::tell(m_session, QStringLiteral("Show an account first; its picture is stored under it."), title,
                          MessageIcon::Warning);
            return;
        }
        const QString file = m_session.dialogs->chooseFile(
            {FileChoice::Open, title, QString(), QStringLiteral("Pictures (*.jpg *.jpeg *.png *.bmp);;All files (*)")});
        if (file.isEmpty())
            return;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            screens::tell(m_session, QStringLiteral("The file %1 cannot be read; the stored picture is kept.").arg(file),
                          title, MessageIcon::Warning);
            return;
        }
        const QByteArray bytes = f.readAll();
        // The first picture stores the side the options show; the second
        // always side 2.
        const int side =
            image == 2 || !m_form->get<QRadioButton>(QStringLiteral("optSide1"))->isChecked() ? 2 : 1;
        SaveSideImage(m_session.db(), m_form->text(QStringLiteral("txtAcNo")), ShownKind, side, bytes);
        QImage picture;
        picture.loadFromData(bytes);
        showPicture(m_form->get<QLabel>(QStringLiteral("Image%1").arg(image)), QPixmap::fromImage(picture), "loaded");
    });
}

} // namespace kovira
