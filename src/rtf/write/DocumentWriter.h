#pragma once

#include "rtf/write/CharacterWords.h"
#include "rtf/write/ListWords.h"
#include "rtf/write/OutputTables.h"
#include "rtf/write/RtfOutput.h"

#include <QByteArray>

#include <vector>

class QTextBlock;
class QTextDocument;
class QTextFrame;
class QTextTable;

namespace rtf {

// Walks a document in reading order and writes its paragraphs, tables and pictures, after the
// font, colour and list tables that the text refers to.
class DocumentWriter {
public:
    explicit DocumentWriter(const QTextDocument& document);

    QByteArray write();

private:
    enum class Place { Body, Cell };

    void declareTables();
    void writeHeader();
    void writeFrame(const QTextFrame& frame);
    void writeTable(const QTextTable& table);
    void writeRowDefinition(const QTextTable& table, int row, const std::vector<int>& rightEdges);
    void writeParagraph(const QTextBlock& block, Place place);
    void writeRuns(const QTextBlock& block);

    const QTextDocument& document_;
    FontList fonts_;
    ColourList colours_;
    CharacterWords characters_;
    ListWords lists_;
    RtfOutput output_;
};

} // namespace rtf
