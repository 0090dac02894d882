#pragma once
// What ruvo_sat, vexaro and ruvo_obt do first, before any window or file.
#include <QString>

class QCoreApplication;

namespace ruvo {

class Messages;

// Qt's own texts in Japanese: the file dialogs (Look in, File name, Save,
// Cancel), the overwrite question, the Yes and No buttons of message boxes
// and the entries' right-click menu. The programs speak Japanese whatever the
// desktop's language, so Qt's Japanese catalogue (qtbase_ja.qm of Debian's
// qt6-translations-l10n, in Qt's translations folder) is always installed,
// and the default locale is Japanese (sizes and dates in the file dialogs).
// False, with a line on stderr, when it cannot be loaded: Qt's English texts
// stay and the program goes on.
bool install_qt_japanese(QCoreApplication& app);

// The start of each windowed program: Qt's Japanese texts, then the working
// folder (base/working_folder.h), whose problems `messages` shows (in a box
// whose buttons already speak Japanese). Returns the folder worked in.
QString begin_windowed_program(QCoreApplication& app, Messages* messages = nullptr);

} // namespace ruvo
