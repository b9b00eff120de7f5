#pragma once
// Process-wide access to the application-wide objects, each made on first request.
class CUtls;

CUtls* GtUtls();
// Deletes the utility object; the next request makes a new one.
void DelUtls();
