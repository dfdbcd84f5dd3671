#pragma once

// Gives Qt's own texts (the standard dialogs, their buttons, the columns of a file list) in
// Russian, as the programs' own texts are, whatever the system's locale. Qt's translations are a
// package of their own; without them those texts stay English.
void installQtRussian();
