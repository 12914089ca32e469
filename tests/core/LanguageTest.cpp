#include "LocaleFixture.h"

#include "core/Language.h"
#include "forms/QtLanguage.h"

#include <QFontDatabase>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace kovira;
using namespace kovira::test;

namespace {

// A small screen as the screens are built: controls named as designed, the
// font named by the Tag property.
struct SmallScreen {
    QWidget screen;
    QLabel* lblAcNo;
    QLabel* Label3;
    QPushButton* cmdSave;
    QPushButton* cmdExit;
    QRadioButton* optSaving;
    QCheckBox* chkClosed;
    QGroupBox* fraDetails;
    QLineEdit* txtAcNo;
    QLineEdit* Text1;
    QLineEdit* txtNote;
    QTreeWidget* lvwAccounts;
    QTableWidget* grdRows;
    QTableWidget* flxRows;
    QDateEdit* dtpTranDate;

    template <class W>
    W* add(QWidget* parent, const char* name, const char* tag = nullptr)
    {
        auto* w = new W(parent);
        w->setObjectName(QLatin1String(name));
        if (tag)
            w->setProperty("Tag", QLatin1String(tag));
        if (parent->layout())
            parent->layout()->addWidget(w);
        return w;
    }

    SmallScreen()
    {
        screen.setObjectName("frmSaveTran");
        screen.setWindowTitle("Saving Transaction (design)");
        new QVBoxLayout(&screen);
        lblAcNo = add<QLabel>(&screen, "lblAcNo", "1");
        lblAcNo->setText("Ac No (design)");
        Label3 = add<QLabel>(&screen, "Label3", "1");
        Label3->setText("Label3 (design)");
        cmdSave = add<QPushButton>(&screen, "cmdSave", "2");
        cmdSave->setText("Save (design)");
        QFont bold = cmdSave->font();
        bold.setBold(true);
        bold.setItalic(true);
        cmdSave->setFont(bold);
        cmdExit = add<QPushButton>(&screen, "cmdExit", "1");
        cmdExit->setText("Exit (design)");
        optSaving = add<QRadioButton>(&screen, "optSaving", "1");
        chkClosed = add<QCheckBox>(&screen, "chkClosed", "1");
        fraDetails = add<QGroupBox>(&screen, "fraDetails", "1");
        new QVBoxLayout(fraDetails);
        txtAcNo = add<QLineEdit>(fraDetails, "txtAcNo", "2");
        txtAcNo->setText("000012");
        Text1 = add<QLineEdit>(fraDetails, "Text1", "1");
        txtNote = add<QLineEdit>(fraDetails, "txtNote", "8");  // FontSize8 is missing
        lvwAccounts = add<QTreeWidget>(&screen, "lvwAccounts", "1");
        lvwAccounts->setHeaderLabels({"Ac.No", "Name", "Balance"});
        grdRows = add<QTableWidget>(&screen, "grdRows", "7");
        grdRows->setColumnCount(2);
        grdRows->setHorizontalHeaderLabels({"Name", "Ac.No"});
        flxRows = add<QTableWidget>(&screen, "flxRows", "1");
        flxRows->setProperty("Kind", "MSFlexGrid");
        flxRows->setColumnCount(1);
        flxRows->setHorizontalHeaderLabels({"Ac.No"});
        dtpTranDate = add<QDateEdit>(&screen, "dtpTranDate", "1");
        dtpTranDate->setCalendarPopup(true);
    }
};

QString heading(QAbstractItemView* view, int column)
{
    return view->model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace

TEST(ApplyLanguage, SetsCaptionsAndFontsByNameInEitherLanguage)
{
    struct Case {
        QString language;
        QString acNo, save, saving, closed, details, acNoHeading, nameHeading;
        QString font1, font2, font7;
        qreal size1, size2, size7;
    };
    const Case cases[] = {
        {"English", "Account No", "Save", "Saving", "Closed", "Details", "Account No.", "Name of Holder",
         "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", 10, 12, 9},
        {"Gujarati", guj("\xdc\xe0\xc9\xe7 \xe4\xd3\xd1"), guj("\xd3\xe7\xd7"), guj("\xc9\xe3\xc5\xe0"),
         guj("\xc4\xcb"), guj("\xd7\xc7\xd5\xe0\xcd"), guj("\xdc\xe0. \xe4\xd3\xd1"), guj("\xe4\xe0\xc7"),
         "Kovira Gujarati", "Kovira Gujarati Bold", "Kovira Gujarati", 14, 16, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language.toStdString());
        auto ts = localeSession(c.language);
        SmallScreen s;
        const QFont designed = s.Label3->font();
        ApplyLanguage(ts->session, s.screen);

        EXPECT_EQ(s.lblAcNo->text(), c.acNo);
        EXPECT_EQ(s.lblAcNo->font().family(), c.font1);
        EXPECT_EQ(s.lblAcNo->font().pointSizeF(), c.size1);
        EXPECT_EQ(s.cmdSave->text(), c.save);
        EXPECT_EQ(s.optSaving->text(), c.saving);
        EXPECT_EQ(s.chkClosed->text(), c.closed);
        EXPECT_EQ(s.fraDetails->title(), c.details);

        // Tag 2: family and size of Font2; bold and italic as designed.
        EXPECT_EQ(s.cmdSave->font().family(), c.font2);
        EXPECT_EQ(s.cmdSave->font().pointSizeF(), c.size2);
        EXPECT_TRUE(s.cmdSave->font().bold());
        EXPECT_TRUE(s.cmdSave->font().italic());
        // A text box keeps its text and takes its font.
        EXPECT_EQ(s.txtAcNo->text(), "000012");
        EXPECT_EQ(s.txtAcNo->font().family(), c.font2);
        // Any other Tag names the keyed font of the language.
        EXPECT_EQ(s.grdRows->font().family(), c.font7);
        EXPECT_EQ(s.grdRows->font().pointSizeF(), c.size7);

        // Headings of grids and list views by their present text; a heading
        // without a key keeps its words, never an empty column head; a flex
        // grid keeps its headings.
        EXPECT_EQ(heading(s.lvwAccounts, 0), c.acNoHeading);
        EXPECT_EQ(heading(s.lvwAccounts, 1), c.nameHeading);
        EXPECT_EQ(heading(s.lvwAccounts, 2), "Balance");
        EXPECT_EQ(heading(s.grdRows, 0), c.nameHeading);
        EXPECT_EQ(heading(s.grdRows, 1), c.acNoHeading);
        EXPECT_EQ(heading(s.flxRows, 0), "Ac.No");
        EXPECT_EQ(s.flxRows->font().family(), c.font1);

        // Label3 keeps caption and font although the section has its key.
        EXPECT_EQ(s.Label3->text(), "Label3 (design)");
        EXPECT_EQ(s.Label3->font(), designed);
        // A Text... box keeps its font.
        EXPECT_EQ(s.Text1->font().family(), designed.family());
        // A button without a key keeps caption and font, whatever its Tag.
        EXPECT_EQ(s.cmdExit->text(), "Exit (design)");
        EXPECT_EQ(s.cmdExit->font().family(), designed.family());
        // A keyed font without its size is no font: the box keeps its own,
        // and the pass goes on to the controls after it.
        EXPECT_EQ(s.txtNote->font().family(), designed.family());
        // A date edit is not localised.
        EXPECT_EQ(s.dtpTranDate->font().family(), designed.family());
        // The screen's own title is not touched.
        EXPECT_EQ(s.screen.windowTitle(), "Saving Transaction (design)");
    }
}

TEST(ApplyLanguage, TakesTheLanguageItIsGiven)
{
    auto ts = localeSession("English");
    SmallScreen s;
    ApplyLanguage(ts->session, "Gujarati", s.screen);
    EXPECT_EQ(heading(s.lvwAccounts, 0), guj("\xdc\xe0. \xe4\xd3\xd1"));
    EXPECT_EQ(heading(s.lvwAccounts, 2), "Balance");
}

TEST(Language, ColourFromSettingReadsThreeCommaSeparatedNumbers)
{
    struct Case { const char* value; QColor expected; };
    const Case cases[] = {
        {"255,255,192", QColor(255, 255, 192)},
        {"000,000,255", QColor(0, 0, 255)},
        {"0,0,255", QColor(0, 0, 255)},           // unpadded: still blue
        {"", QColor(0, 0, 0)},                     // missing key: black
        {" 12.6,300,abc", QColor(13, 255, 0)},    // rounded, held to 255, letters 0
        {"128", QColor(128, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourFromSetting(c.value), c.expected) << c.value;
}

TEST(Language, FocusColoursPaintAndRestore)
{
    auto ts = localeSession("English");
    QLineEdit field;
    const QPalette system = QApplication::palette(&field);

    SetFocusColours(ts->session, 0, &field);
    EXPECT_EQ(field.palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(field.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(field.font().bold());

    SetFocusColours(ts->session, 1, &field);
    EXPECT_EQ(field.palette().color(QPalette::Base), system.color(QPalette::Base));
    EXPECT_EQ(field.palette().color(QPalette::Text), system.color(QPalette::Text));
    EXPECT_FALSE(field.font().bold());

    // The colours are read afresh at every focus change.
    ts->session.LenguageIni.WriteValue("GENERAL", "ColoBack", "000,128,000");
    SetFocusColours(ts->session, 0, &field);
    EXPECT_EQ(field.palette().color(QPalette::Base), QColor(0, 128, 0));
    EXPECT_EQ(GetColourSetting(ts->session, "Back"), "000,128,000");
    EXPECT_EQ(GetColourSetting(ts->session, "Missing"), "");
    SetFocusColours(ts->session, 0, nullptr);  // no control: nothing happens
}

TEST(Language, GujaratiKeys)
{
    auto gu = localeSession("Gujarati");
    auto en = localeSession("English");
    EXPECT_EQ(AddGujaratiKey(gu->session, "ab", 65), "ab" + QString(QChar(193)));
    EXPECT_EQ(AddGujaratiKey(gu->session, "", 90), QString(QChar(218)));
    EXPECT_EQ(AddGujaratiKey(gu->session, "ab", 49), "");
    EXPECT_EQ(AddGujaratiKey(gu->session, "ab", 64), "");
    EXPECT_EQ(AddGujaratiKey(en->session, "ab", 65), "ab");
    EXPECT_EQ(AddGujaratiKey(en->session, "ab", 49), "ab");

    QLineEdit field;
    field.setText("ab");
    field.setSelection(0, 1);
    EXPECT_TRUE(ApplyGujaratiKey(gu->session, field, 66));
    EXPECT_EQ(field.text(), "ab" + QString(QChar(194)));
    EXPECT_EQ(field.cursorPosition(), 3);
    EXPECT_FALSE(field.hasSelectedText());
    EXPECT_FALSE(ApplyGujaratiKey(gu->session, field, 49));
    EXPECT_EQ(field.text(), "ab" + QString(QChar(194)));
}

TEST(Language, TheGujaratiDisplayFontIsTheOneTheGujaratiSettingsName)
{
    // The same font in either screen language.
    auto en = localeSession("English");
    en->session.LenguageIni.WriteValue("Gujarati", "FontName", "");
    EXPECT_EQ(GujaratiDisplayFont(en->session, 12).family(), "Own") << "the font's own name when none is set";
    en->session.LenguageIni.WriteValue("Gujarati", "FontName", "Shruti Old");
    const QFont font = GujaratiDisplayFont(en->session, 14);
    EXPECT_EQ(font.family(), "Shruti Old");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 14);
}

TEST(Language, AGujaratiDisplayFontNotInstalledIsNamedInTheWordAtStart)
{
    auto en = localeSession("English");
    en->session.LenguageIni.WriteValue("Gujarati", "FontName", "Own Gujarati Letters");
    const QString said = MissingGujaratiFontNotice(en->session);
    EXPECT_TRUE(said.contains("\"Own Gujarati Letters\"")) << said.toStdString();
    EXPECT_TRUE(said.contains("not installed")) << said.toStdString();
    // A font the desk has: nothing to say.
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    en->session.LenguageIni.WriteValue("Gujarati", "FontName", installed.first());
    EXPECT_TRUE(MissingGujaratiFontNotice(en->session).isEmpty());
}
