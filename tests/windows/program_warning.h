#pragma once

#include <QString>

class QMessageBox;

// Why `message` is not a warning as the grading window gives one, or an empty string when it is: shown,
// titled with the program's name, marked with the warning icon, blocking the grading window behind it,
// but no other, until it is answered, and with its text where screen readers read it.
QString whyNotAProgramWarning(const QMessageBox *message);
