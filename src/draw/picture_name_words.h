// Why a typed name cannot name a new picture, said in the person's words.
#pragma once
#include <string>
#include <string_view>

// Empty when `name` (UTF-8) may name a new picture, else why not, in words
// for the person typing it.
std::string Picture_name_problem(std::string_view name);
