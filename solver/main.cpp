// Placeholder until the solver's main flow lands.
int main() { return 0; }
