#pragma once
// The comparison report in the interface's language: Japanese as it has always read, with plain
// digits, or English with amounts grouped in thousands.

#include <QCoreApplication>
#include <QStringList>

#include "planner/report.h"

namespace velmo::ui {

class ReportText {
    Q_DECLARE_TR_FUNCTIONS(ReportText)
public:
    static QStringList Lines(const planner::Report& report);
    static QString Line(const planner::ReportLine& line);

private:
    static QString VerdictText(const planner::ReportLine& line);
};

}  // namespace velmo::ui
