#pragma once

class QImage;
class QString;
class QTextCursor;

// Reads a picture file of any format Qt reads, turned as its camera meant it. A file that cannot
// be read fails with a message naming it.
QImage readPictureFile(const QString& path);

// Puts a picture into a question's text at the cursor, as one undo step of the text. The picture
// is kept in the document under a name of its own; one wider than the game's text area is shown
// at that width.
void insertTextPicture(QTextCursor& cursor, const QImage& picture);
