#pragma once
// The content check of --validate-content.

// Loads every asset of the content folder and prints each problem with its file and field;
// 0 when there is none, else 1.
int ValidateContent();
