// Linked with one whole layer: building it is the check.
int main() {
    return 0;
}
