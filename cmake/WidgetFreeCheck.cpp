// Linked with every object file of one widget-free library (see WidgetFree.cmake): the link fails
// when any of them needs Qt Widgets.
int main()
{
    return 0;
}
