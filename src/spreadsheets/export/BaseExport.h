#pragma once

#include <QString>

#include <optional>

class BaseModel;

// The exports of a base and of a template. Every file is written under a temporary name, flushed
// to the disk and only then named, replacing a file of that name. A name whose ending asks for no
// format the export writes fails with a GameFailure saying which endings it takes; a file that
// cannot be written with a WriteError, once the files the export had added are taken away again.

enum class ExportFormat { Xlsx, Ods, Csv, HostSheetPdf };

// The format a file's name asks for by its ending (.xlsx, .ods, .csv, .pdf, in any case);
// nothing for any other.
std::optional<ExportFormat> exportFormatOf(const QString& path);

// What a sheet export wrote.
struct ExportedFiles {
    QString sheet;
    // The pictures written beside the sheet.
    int pictures = 0;
};

// Writes an empty table for the import with one example row as path, an .xlsx, .ods or .csv.
void exportTemplate(const QString& path);

// Writes the base as a table for the import as path, an .xlsx, .ods or .csv, with each picture
// in a file of its own beside it, which the table's picture column names.
ExportedFiles exportSheet(const BaseModel& base, const QString& path);

// Writes the host's sheet of the base (hostSheetPdf) as path, a .pdf, titled with title.
void exportHostSheet(const BaseModel& base, const QString& title, const QString& path);
