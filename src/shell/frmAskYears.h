#pragma once
// The year screen: the financial year and the working date. At start-up it
// is shown modally before the main window and Cancel ends the program; from
// the Tools menu it opens as a child window and Cancel closes it.

#include <QDate>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace kovira {

class DatePicker;
class Session;

class frmAskYears : public QWidget {
    Q_OBJECT
public:
    // `today` is the date the screen starts from (the computer's date when invalid).
    explicit frmAskYears(Session& session, const QDate& today = QDate(), QWidget* parent = nullptr);

    // True once OK has set the year and the working date.
    bool accepted() const { return m_accepted; }

signals:
    void yearChosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ok();
    void cancel();

    Session& m_session;
    bool m_accepted = false;
    QComboBox* cboYear;
    DatePicker* dtpTranDate;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace kovira
