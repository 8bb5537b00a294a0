/*
 * Opens the graph for a selection. OpenGraph yields one of two things. A refusal is shown as an
 * exclamation message, and its grid row is selected when the row is positive and a selectRow
 * callback is present. A GraphState is shown over the selected points in the modal GraphFrm.
 */
#include "ShowGraph.h"

#include "GraphFrm.h"
#include "GraphState.h"
#include "Prompts.h"

void ShowGraph(QWidget *parent, const GraphSelection &selection)
{
    const GraphOpening opening = OpenGraph(selection);
    if (const auto *refusal = std::get_if<GraphRefusal>(&opening)) {
        Prompts::current().message(parent, GraphTexts::title(), refusal->text, Prompts::Icon::Exclamation,
                                   Prompts::Buttons::Ok);
        if (refusal->gridRow > 0 && selection.selectRow)
            selection.selectRow(refusal->gridRow);
        return;
    }
    const auto *state = std::get_if<GraphState>(&opening);
    if (!state)
        return;
    GraphFrm form(*selection.points, *state, parent);
    form.exec();
}
