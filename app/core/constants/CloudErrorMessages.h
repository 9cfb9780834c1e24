/*
 * Turns a numeric error code into the text for it through a constant hash table, filled once
 * during static initialisation from a list of rows. Being an inline variable, the table is one
 * object shared by all the source files that include this header, not a copy in each. Nothing
 * changes it afterwards, so several threads can look up codes at the same time. Look a code up
 * with find and compare with end: the subscript operator does not compile on a constant map, and
 * at throws for a code without a row.
 */
#pragma once
// Texts of the cloud service's numeric error codes. The 2000s are validation
// errors of a request's content, the 3200s sign-in and account errors. Some
// texts keep the server's trailing blank.

#include <juce_core/juce_core.h>

#include <unordered_map>
#include <utility>

namespace velmo::malvor
{
/** Server code to text; a code that is not here is handled by the cloud client.
    Rows are added in order and the first row of a code wins. */
inline const std::unordered_map<int, juce::String> cloudErrorMessages = []
{
    // The codes have gaps, for example 2010, 2022, 2041 to 2045 and 3104, so a code inside a range
    // may still have no text. Texts are not unique either: 3300 and 3301 share one, so a text
    // cannot be turned back into its code. The texts of 2060, 2081 and 2088 end in a blank, which
    // matters to code that compares or joins them. To change the text of a code, edit its existing
    // row; a second row further down would have no effect.
    const std::pair<int, const char*> rows[] = {
        { -1, "Something went wrong. If this continues to happen, please contact our support team" },
        { 1, "Data transfer failed." },
        { 1000, "Unknown Application Error" },
        { 1000, "Unknown Validation Error" }, // shadowed by the row above
        { 2001, "Invalid Email" },
        { 2002, "Your username must be between 4 and 32 characters." },
        { 2003, "Your username contains invalid characters" },
        { 2004, "Usernames cannot contain special characters" },
        { 2005, "Your password must be at least 8 characters" },
        { 2006, "Password does not contain special characters" },
        { 2007, "Password does not contain chars of both cases" },
        { 2008, "Password does not contain digits" },
        { 2009, "File is not an image" },
        { 2011, "Malformed backup file" },
        { 2012, "Malformed hardware serial id" },
        { 2013, "Malformed user id" },
        { 2014, "Malformed image id" },
        { 2015, "Invalid event type" },
        { 2016, "License agreement is not accepted" },
        { 2017, "Privacy agreement is not accepted" },
        { 2018, "Invalid asset type" },
        { 2019, "Invalid payment source" },
        { 2020, "Invalid ISO date string" },
        { 2021, "Invalid subscription id" },
        { 2023, "Malformed backup id" },
        { 2024, "Malformed product id" },
        { 2025, "Malformed Product File" },
        { 2026, "Malformed Staff Pick Id" },
        { 2027, "Invalid staff pick reference" },
        { 2028, "Malformed author id" },
        { 2029, "Malformed version string" },
        { 2030, "Client needs to be upgraded" },
        { 2031, "Users are not friends" },
        { 2032, "Malformed product Id" },
        { 2033, "Malformed product tag" },
        { 2034, "Malformed product file Id" },
        { 2035, "Malformed external product Id" },
        { 2036, "Malformed external activity Id" },
        { 2037, "Malformed address Id" },
        { 2038, "Malformed product type" },
        { 2039, "Malformed product visibility" },
        { 2040, "Malformed product order" },
        { 2046, "Malformed backup type" },
        { 2047, "Malformed product creator type" },
        { 2048, "Malformed product image content type" },
        { 2049, "User following himself" },
        { 2050, "Invalid product name format" },
        { 2051, "Invalid product name size" },
        { 2052, "No more highlights available" },
        { 2053, "Invalid user profile description size" },
        { 2054, "Password matches username" },
        { 2055, "Password matches email" },
        { 2056, "Invalid user profile first name size" },
        { 2057, "Invalid user profile last name size" },
        { 2058, "Invalid user profile phone size" },
        { 2059, "Invalid user profile VAT number size" },
        { 2060, "Malformed user report type " },
        { 2061, "Malformed user report Id" },
        { 2062, "Invalid product description size" },
        { 2063, "Invalid address company size" },
        { 2064, "Invalid address first line size" },
        { 2065, "Invalid address second line size" },
        { 2066, "Invalid address city size" },
        { 2067, "Invalid address province size" },
        { 2068, "Invalid address zip size" },
        { 2069, "Invalid country code" },
        { 2070, "Expected PNG image" },
        { 2071, "Image size exceeds maximum (width and/or height)" },
        { 2072, "Image file size too large" },
        { 2075, "Number of tags exceeds maximum" },
        { 2076, "Tag length exceeds maximum size" },
        { 2077, "Incompatible backup error code" },
        { 2078, "Instrument type is invalid" },
        { 2079, "Device type is invalid" },
        { 2080, "Invalid capture or preset metadata" },
        { 2081, "Updating capture payload failed " },
        { 2082, "Invalid model category" },
        { 2083, "Invalid model icon" },
        { 2084, "Invalid preset input" },
        { 2085, "Invalid preset output" },
        { 2086, "Invalid dependency type" },
        { 2087, "Invalid download state" },
        { 2088, "Invalid image status " },
        { 2100, "Proxy http error" },
        { 3100, "Something went wrong. Please try again." },
        { 3101, "Record not found." },
        { 3102, "An item with that name already exists. Please try a different name." },
        { 3103, "Data inconsistency detected" },
        { 3105, "This username is unavailable." },
        { 3106, "This email is unavailable." },
        { 3200, "Generic connection error" },
        { 3201, "User already exists" },
        { 3202, "Invalid credentials" },
        { 3203, "User unauthorized" },
        { 3204, "Invalid password" },
        { 3205, "Invalid access token" },
        { 3206, "Too many failed login attempts. Please try again in a few minutes." },
        { 3207, "please choose a different password. If you are signing in, please change password as soon as possible." },
        { 3300, "Generic read error" },
        { 3301, "Generic read error" },
        { 3302, "Object not found" },
        { 3400, "Generic session connection error" },
        { 3500, "Client http connection error" },
        { 3501, "Server http connection error" },
        { 3502, "Invalid http response" },
    };
    // Rows are plain character pointers, and the table holds its own strings. The hash table does
    // not keep the row order, so code that walks through it must not expect ascending codes.
    std::unordered_map<int, juce::String> table;
    // emplace leaves an existing entry alone, which is what makes the first row win: code 1000
    // stays "Unknown Application Error" when its second row arrives. Assigning through the
    // subscript operator would let the last row win. The juce::String constructor used here
    // expects plain ASCII, so a text with accents or typographic quotes would have to go in
    // through juce::CharPointer_UTF8.
    for (const auto& [code, text] : rows)
        table.emplace (code, juce::String (text));
    // The lambda is called on the spot, so the table can be filled in a loop and still be constant
    // for its readers.
    return table;
}();
} // namespace velmo::malvor
