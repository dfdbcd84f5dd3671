#pragma once

#include <QByteArray>
#include <QString>

class BaseModel;

// The host's sheet of a base as a PDF on A4, titled with the base's name: on the first page a
// table of the right answers, topic by cost; then a page for every question, topic by topic and
// cost by cost, with its topic and cost, the question as the game shows it (its formatting, in
// the game's text font where it names none, and its picture scaled to the page) and the right
// answer in large type, with its text where the question's answers are apart; every page
// numbered. Laying text out needs a QGuiApplication. A question the base could not read fails
// as in baseSheet; a PDF that cannot be drawn with a WriteError for target, the file it was meant
// for.
QByteArray hostSheetPdf(const BaseModel& base, const QString& title, const QString& target);
