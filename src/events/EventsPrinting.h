#pragma once

class Eventsfrm;

// Printrecords of the event log window, the whole command: the period dialog over the window's
// source list (Cancel ends quietly), the events of the chosen source within the period ("nothing
// in the period" otherwise), the printer choice (portrait; Cancel ends quietly), then the report on
// the window's printer. The window is disabled throughout and the please-wait window is up from the
// accepted period to the end; a database or printer failure is told in Greek and leaves the window
// usable.
void PrintEventLog(Eventsfrm &window);
