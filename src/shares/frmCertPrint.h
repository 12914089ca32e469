#pragma once
// Certificate printing: the share, fixed-deposit or compulsory-saving
// certificates of a range of numbers, on pre-printed stationery or on blank
// paper. The opening screen sets the kind (CertType "Share", "FD" or "CS").

#include <QWidget>
#include <memory>

namespace kovira {

class QtForm;
class Session;

class frmCertPrint : public QWidget {
    Q_OBJECT
public:
    explicit frmCertPrint(Session& session, QWidget* parent = nullptr);
    ~frmCertPrint() override;

    void setCertType(const QString& certType);
    QString certType() const { return m_certType; }

    // The OK button: prints the range typed.
    void printRange();
    // The Setup button: the pre-printed layout of the kind's certificates.
    void openSetup();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool padded() const;

    Session& m_session;
    std::unique_ptr<QtForm> m_form;
    QString m_certType = QStringLiteral("CS");
    QString m_offeredTo; // the upper number the screen last put there itself
};

QWidget* openfrmCertPrint(Session& session, QWidget* parent);

} // namespace kovira
