#pragma once
// What the import screen's buttons run. Each of its eleven buttons (by
// index) runs an import of the previous version of this system, or, while
// "Import From Other Softwares" is ticked, of another program, or, while
// "Third Import Set" is ticked, the third set of imports of the former
// tables; a button without an import in that column does nothing. Button 8
// is the gate to the removal of all data, the same in every column.

#include "import/ImportFrame.h"

namespace kovira {

using ImportProcedure = ImportReport (*)(Session& session, const QString& folder);

struct ImportButton {
    int index = 0;
    QString caption;
    ImportProcedure previousVersion = nullptr;
    ImportProcedure otherSoftware = nullptr;
    ImportProcedure thirdSet = nullptr;
};

// The column of imports the screen's check boxes choose.
enum class ImportSet { PreviousVersion, OtherSoftware, ThirdSet };

// The eleven buttons in the order they stand on the screen.
const QList<ImportButton>& importButtons();
// The import a button runs; nullptr when it runs none.
ImportProcedure importProcedure(int index, ImportSet set);

constexpr int kEraseAllDataButton = 8;

// The buttons of one client society's converters (the frame captioned with
// the society's name): each converts one kind of that society's former data.
// A button without a converter does nothing.
struct ConverterButton {
    QString name;     // Command7, Command9, Command10 ...
    QString caption;
    ImportProcedure run = nullptr;
};
// The frame's caption and its buttons, in the order they stand.
QString sarvelFrameCaption();
const QList<ConverterButton>& sarvelButtons();
// The converters of the other client societies: QTV, Halvik and Sorveta
// stand on the screen itself, the bank employees' deposit types and
// "Damrelo" in the frame Frame2 (inFrame2).
struct ClientButton {
    ConverterButton button;
    bool inFrame2 = false;
};
const QList<ClientButton>& clientButtons();

// The phrase that opens the removal of all data: Policy.ini [GENERAL]
// EraseDataPhrase, in capitals ("FIRMLY REMOVE" when the setting is empty).
QString erasePhrase(Session& session);
// Whether what was typed opens it: the typed text in capitals, blanks and
// all, is the phrase.
bool erasePhraseMatches(Session& session, const QString& typed);

} // namespace kovira
