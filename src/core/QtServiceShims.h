#pragma once
// Stand-ins for shared services that the master screens call, until the
// shared versions are in place: numbered messages, the lookup dialog,
// localisation, focus colours and the Gujarati keys. Each goes through the
// session's dialogs and settings; swap the call sites to the shared versions
// and remove this file.

#include <QString>
#include <functional>

class QWidget;

namespace kovira {
class Session;
}

namespace kovira::shim {

// Numbered message `no` of the language's message section; buttons 0 OK,
// 1 OK and Cancel, 2 Yes and No; returns 1 for OK or Yes, 0 otherwise.
int ShowMessage(Session& session, int no, int buttons, const QString& title, int icon);

// The lookup over a table: the chosen row's return field, or the search text
// when nothing was chosen.
using LookupHandler = std::function<QString(Session&, const QString& table, const QString& field,
                                            const QString& search, const QString& returnField)>;
QString ShowLookup(Session& session, const QString& table, const QString& field, const QString& search,
                   const QString& returnField);
void setLookupHandler(LookupHandler handler);

void ApplyLanguage(Session& session, QWidget* screen);
void SetFocusColours(Session& session, int mode, QWidget* control);
QString AddGujaratiKey(const Session& session, const QString& text, int keyCode);

} // namespace kovira::shim
