#pragma once
#include "core/text/text.hpp"

// The question list's item for question `number` (from 1): "第 <number> 题".
Text questionListItem(int number);
