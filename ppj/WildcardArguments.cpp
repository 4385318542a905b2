// cmd.exe hands a program its wildcards as typed, where a Unix shell expands them.
// With this set, the C runtime expands them before main, as a shell would, so that
// `ppj lint plugins\*.ppj` checks every plug-in there; a pattern that matches
// nothing stays as typed, and ppj says that it cannot read it.
extern "C" {
int _dowildcard = -1;
}
