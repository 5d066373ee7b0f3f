#pragma once

#include <QString>

// The folder of the running executable, with a trailing "/": templates and their
// rich-text files live there.
QString ExecutableFolder();

// The user's Documents folder without a trailing "/", created when it does not exist
// yet; empty when the desktop names none.
QString DocumentsFolder();
