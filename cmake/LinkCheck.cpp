// The program of a layer's link check: every object of the layer is linked in with only the
// layers it declares, so a call into any other layer is an undefined reference. It never runs.
int main() { return 0; }
