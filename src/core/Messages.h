#pragma once
// Numbered messages: a screen names a number and the text comes from
// Lenguage.ini in the user's language, section "ERR" followed by the first
// three letters of Language in capitals (ERRENG, ERRGUJ), key = the number.

#include "core/Dialogs.h"

#include <QString>

namespace kovira {

class Session;
class clsINI;

// Button sets of a numbered message.
enum MessageButtonSet { MsgOk = 0, MsgOkCancel = 1, MsgYesNo = 2 };

// Pictures of a numbered message, by number.
enum MessagePicture {
    MsgRight = 0,  // tick
    MsgStop = 1,
    MsgLock = 2,
    MsgCrit = 3,   // error
    MsgEx2 = 4,    // warning
    MsgEx1 = 5,    // notice
    MsgQue = 6     // question
};

// Shows numbered message `no` with the button set `btn` (0 OK; 1 OK and
// Cancel; 2 Yes and No; message 0 is always OK only), the title `ttl`
// ("Error..." when empty) and the picture `msgIcon` (0 to 6). Returns 1 when
// the user pressed OK or Yes, 0 for Cancel, No or a closed window.
int ShowMessage(Session& session, int no, int btn = MsgOk, const QString& ttl = QString(), int msgIcon = MsgRight);

// The request ShowMessage hands to the dialogs:
// - text: the key `no` of the language's message section; when that section
//   has no text for it, the English one (ERRENG), shown in English with the
//   standard captions; when neither has it, an empty line;
// - Yes/No captions: keys cmdYes and cmdNo of the language section, OK and
//   Cancel: keys cmdOk and cmdCancel; a missing key keeps the standard caption;
// - font: Font1 of the session, when the settings named one;
// - a picture number outside 0..6 shows the text of message 6 instead.
MessageRequest NumberedMessage(const Session& session, int no, int btn, const QString& ttl, int msgIcon);

// "ERR" + the first three letters of the language in capitals.
QString MessageSection(const QString& language);

// Writes the English texts of the program's numbered messages into section
// ERRENG of Lenguage.ini, for the numbers that have no key there yet (a key
// present with any value, even empty, is left alone). Returns how many keys
// were written. The shell calls it at every start, after the settings are open.
int WriteDefaultMessages(const clsINI& lenguageIni);

} // namespace kovira
