#pragma once

#include "GraphSelection.h"

class QWidget;

// The records window's graph button: checks the selection (each refusal is a message titled
// "Γράφημα", selecting the offending row where there is one), then shows the graph window modally.
void ShowGraph(QWidget *parent, const GraphSelection &selection);
