#include "core/Messages.h"

#include "core/Session.h"
#include "core/clsINI.h"

#include <utility>

namespace kovira {

namespace {

const QString kEnglishSection = QStringLiteral("ERRENG");

// The English texts of the numbers the screens use.
const std::pair<int, const char*> kDefaultMessages[] = {
    {1, "Account not found, or the account is closed."},
    {2, "The number is too long."},
    {3, "User name not found."},
    {4, "Wrong password."},
    {6, "The message cannot be shown."},
    {7, "This number already exists."},
    {8, "This record is closed and cannot be changed."},
    {9, "Agent not found."},
    {10, "This agent number already exists."},
    {11, "Do you want to close the program?"},
    {12, "No agents have been entered."},
    {13, "Do you want to delete this record?"},
    {15, "Group not found."},
    {16, "Member not found."},
    {17, "No members have been entered."},
    {18, "No account heads have been entered."},
    {19, "Account head not found."},
    {20, "The two guarantors must be different members."},
    {21, "The borrower cannot be a guarantor of his own loan."},
    {22, "This record is locked by the audit and cannot be changed."},
    {23, "Loan not found."},
    {24, "No accounts of this kind have been entered."},
    {25, "No compulsory saving accounts have been entered."},
    {26, "Compulsory saving account not found."},
    {27, "There are no open accounts."},
    {28, "No saving accounts have been entered."},
    {29, "Saving account not found."},
    {30, "This reference is not in the list. Do you want to add it?"},
    {31, "There are no records to show."},
    {34, "This member already has an account."},
    {35, "The member's account is not in the list."},
    {38, "The name cannot be empty."},
    {40, "Do you want to take the member's name, address and phone numbers?"},
    {41, "The process is complete."},
    {43, "The date cannot be later than the working date."},
    {44, "The member already has an open loan of this kind. Do you want to go ahead?"},
    {45, "Do you want to recalculate the maturity amount at the new rate?"},
};

MessageIcon iconOf(int picture)
{
    switch (picture) {
    case MsgRight: return MessageIcon::Information;
    case MsgStop: return MessageIcon::Critical;
    case MsgLock: return MessageIcon::Warning;
    case MsgCrit: return MessageIcon::Critical;
    case MsgEx2: return MessageIcon::Warning;
    case MsgEx1: return MessageIcon::Warning;
    case MsgQue: return MessageIcon::Question;
    default: return MessageIcon::None;
    }
}

} // namespace

QString MessageSection(const QString& language)
{
    return QStringLiteral("ERR") + language.left(3).toUpper();
}

MessageRequest NumberedMessage(const Session& session, int no, int btn, const QString& ttl, int msgIcon)
{
    const clsINI& ini = session.LenguageIni;
    const QString section = MessageSection(session.Language);
    const bool validPicture = msgIcon >= MsgRight && msgIcon <= MsgQue;
    const QString key = QString::number(validPicture ? no : 6);

    MessageRequest request;
    request.number = no;
    request.title = ttl.isEmpty() ? QStringLiteral("Error...") : ttl;
    request.icon = iconOf(msgIcon);
    request.text = ini.GetValue(section, key);
    bool inLanguage = true;
    if (request.text.isEmpty() && section != kEnglishSection) {
        request.text = ini.GetValue(kEnglishSection, key);
        inLanguage = request.text.isEmpty();
    }

    if (no == 0)
        btn = MsgOk;
    switch (btn) {
    case MsgOk: request.buttons = MessageButtons::Ok; break;
    case MsgYesNo: request.buttons = MessageButtons::YesNo; break;
    default: request.buttons = MessageButtons::OkCancel; break;
    }

    if (inLanguage) {
        const QString& language = session.Language;
        switch (request.buttons) {
        case MessageButtons::Ok:
            request.captions = {ini.GetValue(language, QStringLiteral("cmdOk"))};
            break;
        case MessageButtons::YesNo:
            request.captions = {ini.GetValue(language, QStringLiteral("cmdYes")),
                                ini.GetValue(language, QStringLiteral("cmdNo"))};
            break;
        default:
            request.captions = {ini.GetValue(language, QStringLiteral("cmdOk")),
                                ini.GetValue(language, QStringLiteral("cmdCancel"))};
            break;
        }
        const QFont& font = session.Font1;
        if ((font.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved)) && !font.family().isEmpty()) {
            request.font = font;
            request.hasFont = true;
        }
    }
    return request;
}

int ShowMessage(Session& session, int no, int btn, const QString& ttl, int msgIcon)
{
    if (!session.dialogs)
        return 0;
    const Answer answer = session.dialogs->message(NumberedMessage(session, no, btn, ttl, msgIcon));
    return answer == Answer::Ok || answer == Answer::Yes ? 1 : 0;
}

int WriteDefaultMessages(const clsINI& lenguageIni)
{
    QList<IniEntry> entries;
    for (const auto& [number, text] : kDefaultMessages)
        entries.append({kEnglishSection, QString::number(number), QString::fromLatin1(text)});
    int written = 0;
    lenguageIni.WriteMissingValues(entries, &written);
    return written;
}

} // namespace kovira
