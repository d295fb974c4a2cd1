#pragma once

#include "reporttemplate.h"

#include <QString>

// Reads report templates: ".frf" files of our own, UTF-8 text with one statement a line.
//
// Blank lines and lines whose first non-blank character is '#' are skipped; leading blanks
// do not matter. Words are separated by blanks; a text holding blanks goes in double
// quotes, inside which \" is a quote, \\ a backslash and \n a line break. Lengths are
// millimetres with a point as the decimal separator.
//
// Report settings, before the first band:
//   title "<text>"                           the title when the program sets none
//   page <A4|A5|Letter|Legal> [portrait|landscape]
//   margins <left> <top> <right> <bottom>
//   font "<family>" <points>                 every object's font unless the object names one
//
// Bands, each followed by its objects; each kind at most once:
//   band <kind> [<data set>] <height>
//   kinds: ReportTitle, PageHeader, ColumnHeader, MasterData <data set>, DetailHeader,
//   DetailData <data set>, DetailFooter, ReportSummary, PageFooter (reporttemplate.h says
//   where each one prints). A band is at least its height tall; a text or memo that needs
//   more lines than its box holds makes it taller, and the objects below it move down.
//
// Objects, placed from their band's top-left corner:
//   text <x> <y> <width> <height> "<content>" [options]   wrapped inside its width
//   memo <x> <y> <width> <height> "<content>" [options]   wrapped, its lines from the top
//   line <x1> <y1> <x2> <y2>
//   options: bold, italic, left, center, right, size <points>, font "<family>",
//            duration (date-time values print as a length of time: hours and minutes,
//            "26:30", the hours counted on past a day, the seconds cut off), oneline (kept
//            on one line: cut with "…" when too long for its width)
//
// Content is text with references in square brackets: [DataSet.Field] is the field of the
// data set's current record (names as the program registers them, fields without regard
// to case); [SUM(DataSet.Field)] is the total of a number, money or date-time field over
// the records of the data set printed so far, in a DetailFooter band over those of the
// current master record only; [Name] is a variable that the program answers, or else one
// of the built-ins [Title], [Page], [Pages], [Date], [Time]; "[[" is a literal "[".
//
// A list of clients, for example:
//   title "List Clients Report"
//   band ReportTitle 12
//     text 0 0 180 9 "[Title]" bold size 14 center
//   band ColumnHeader 8
//     text 0 0 60 6 "Client" bold
//     line 0 7 180 7
//   band MasterData ReporterDataset 6
//     text 0 0 60 6 "[ReporterDataset.CL_Name]"
//   band PageFooter 8
//     text 0 2 180 5 "Page [Page] of [Pages]" right
namespace TemplateLoader {

// Reads and parses the file. Throws the Refusal of unreadableFile when it cannot be
// read, and Error naming the file and the line when it is not a valid template.
ReportTemplate load(const QString &path);
// Parses a template's text; fileName only names it in messages.
ReportTemplate parse(const QString &text, const QString &fileName);
// The file's text; throws the Refusal of unreadableFile.
QString readText(const QString &path);

}  // namespace TemplateLoader
