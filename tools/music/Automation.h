#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A value over time through linearly joined breakpoints (held before the first and after the last).
class Automation {
public:
    Automation(std::initializer_list<std::pair<double, float>> points) : points(points) {}

    float operator()(double t) const {
        if (t <= points.front().first) return points.front().second;
        for (size_t i = 1; i < points.size(); ++i) {
            if (t < points[i].first) {
                const auto& a = points[i - 1];
                const auto& b = points[i];
                return a.second + static_cast<float>((t - a.first) / (b.first - a.first)) *
                                      (b.second - a.second);
            }
        }
        return points.back().second;
    }

private:
    std::vector<std::pair<double, float>> points;
};
