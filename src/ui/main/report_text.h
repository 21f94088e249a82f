#pragma once
// The comparison report in the interface's language: the Japanese lines word for word, or their
// translation with amounts grouped in thousands.

#include <QCoreApplication>
#include <QStringList>

#include "planner/report.h"

namespace velmo::ui {

class ReportText {
    Q_DECLARE_TR_FUNCTIONS(ReportText)
public:
    static QStringList Lines(const planner::Report& report);

private:
    static QString Line(const planner::ReportLine& line);
    static QString VerdictText(const planner::ReportLine& line);
};

}  // namespace velmo::ui
