// Placeholder until the front end's command line lands.
int main() { return 0; }
