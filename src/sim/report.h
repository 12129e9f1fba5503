// What a set of runs leaves for a designer: the timeline and milestones as CSV, a one-page
// summary, and charts drawn by gnuplot.
#pragma once
#include <string>
#include <vector>

#include "sim/run.h"

namespace sim {

// "3 min" style labels of the milestones every run is measured on, in order.
std::vector<std::string> MilestoneNames();

bool WriteTimeline(const std::vector<RunResult>& runs, const std::string& file, std::string& why);
bool WriteMilestones(const std::vector<RunResult>& runs, const std::string& file, std::string& why);
// Markdown: time to each level and store per variant and policy, min / median / max.
std::string Summary(const std::vector<RunResult>& runs);
// SVG charts in `dir` through gnuplot: money_level.svg, milestones.svg, income_by_scene.svg.
bool DrawCharts(const std::vector<RunResult>& runs, const std::string& dir, std::string& why);

}  // namespace sim
